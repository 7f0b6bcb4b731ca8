#include "platform/app/ErrorReport.h"

#include <cstdio>
#include <vector>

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

// The reports held back on this thread, and how many holders are alive.
thread_local int holders = 0;
thread_local std::vector<std::string> heldTexts;

}  // namespace

// The sink is not owned: the caller must keep it alive until another one replaces it.
void SetErrorReportSink(ErrorReportSink* sink) { currentSink = sink ? sink : &standardErrorSink; }

ErrorReportSink* CurrentErrorReportSink() { return currentSink; }

void SetErrorReportCaption(const std::string& caption) { currentCaption = caption; }

void ShowErrorReport(const std::string& message) {
    if (holders > 0) {
        heldTexts.push_back(message + ".");
        return;
    }
    currentSink->Show(currentCaption, message + ".");
}

HeldReports::HeldReports() { ++holders; }

HeldReports::~HeldReports() {
    if (--holders > 0) return;
    std::vector<std::string> texts;
    texts.swap(heldTexts);
    // A box that fails to show must not end the program from a destructor.
    try {
        for (const std::string& text : texts) currentSink->Show(currentCaption, text);
    } catch (...) {
    }
}

}  // namespace platform
