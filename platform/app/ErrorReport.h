#pragma once
// The application's error report: where errors that escape an event handler end.
// It shows a modal box with a stop icon, the application title as caption and
// the error text followed by ".". Tests replace the box with a recorder.

#include <string>

namespace platform {

class ErrorReportSink {
public:
    virtual ~ErrorReportSink() = default;
    // Shows one report; returns when the user has dismissed it.
    virtual void Show(const std::string& caption, const std::string& text) = 0;
};

// Installs the sink that shows reports; nullptr restores the default, which
// writes them to standard error.
void SetErrorReportSink(ErrorReportSink* sink);
// The sink that shows reports now.
ErrorReportSink* CurrentErrorReportSink();

// The caption of every report: the application title.
void SetErrorReportCaption(const std::string& caption);

// Shows message followed by "." through the installed sink.
void ShowErrorReport(const std::string& message);

}  // namespace platform
