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

// Shows message followed by "." through the installed sink, or, while a
// HeldReports lives on this thread, keeps it until the outermost one ends.
void ShowErrorReport(const std::string& message);

// Holds back the reports made on this thread while it lives; the outermost one
// shows them, in order, when it ends. A box runs the event loop, whose
// handlers must never meet a lock that the report's maker still holds: the
// holder is made before such a lock and so ends after it.
class HeldReports {
public:
    HeldReports();
    ~HeldReports();
    HeldReports(const HeldReports&) = delete;
    HeldReports& operator=(const HeldReports&) = delete;
};

}  // namespace platform
