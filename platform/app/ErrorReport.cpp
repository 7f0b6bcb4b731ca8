/*
 * Passes each error message, with the program-wide caption, to the sink installed at the time,
 * which is standard error from the start.
 */
#include "platform/app/ErrorReport.h"

#include <cstdio>

namespace platform {
namespace {

class StandardErrorSink : public ErrorReportSink {
public:
    void Show(const std::string& caption, const std::string& text) override {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    }
};

StandardErrorSink standardErrorSink;
ErrorReportSink* currentSink = &standardErrorSink;
std::string currentCaption;

}  // namespace

// The sink is not owned: the caller must keep it alive until another one replaces it.
void SetErrorReportSink(ErrorReportSink* sink) { currentSink = sink ? sink : &standardErrorSink; }

ErrorReportSink* CurrentErrorReportSink() { return currentSink; }

void SetErrorReportCaption(const std::string& caption) { currentCaption = caption; }

void ShowErrorReport(const std::string& message) {
    currentSink->Show(currentCaption, message + ".");
}

}  // namespace platform
