#pragma once
// The program's message dialog: a modal box with the text and an OK button,
// captioned with the application title. Tests replace the box with a recorder.

#include <string>

namespace platform {

class MessageDialogSink {
public:
    virtual ~MessageDialogSink() = default;
    // Shows one message; returns when the user has dismissed it.
    virtual void Show(const std::string& caption, const std::string& text) = 0;
};

// Installs the sink that shows messages; nullptr restores the default: the
// desktop's message box once the windowing system runs, standard error before.
void SetMessageDialogSink(MessageDialogSink* sink);

// Shows text under caption through the installed sink.
void ShowMessageDialog(const std::string& caption, const std::string& text);

}  // namespace platform
