/*
 * Installs itself as the dialog sink for its lifetime, so that Show stores the caption and text
 * and returns without waiting for a user.
 */
#pragma once
// Records the program's message dialogs instead of showing a box.

#include <string>
#include <vector>

#include "platform/app/MessageDialog.h"

namespace testing_support {

class MessageDialogRecorder : public platform::MessageDialogSink {
public:
    struct Message {
        std::string caption;
        std::string text;
    };

    MessageDialogRecorder() { platform::SetMessageDialogSink(this); }
    ~MessageDialogRecorder() override { platform::SetMessageDialogSink(nullptr); }

    void Show(const std::string& caption, const std::string& text) override {
        messages.push_back({caption, text});
    }

    // Oldest first; the list is not emptied between dialogs.
    std::vector<Message> messages;
};

}  // namespace testing_support
