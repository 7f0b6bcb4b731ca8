/*
 * Makes itself the application's error report sink for its lifetime and keeps the reports in order
 * of arrival for tests to read.
 */
#pragma once
// Records the application's error reports instead of showing a box.

#include <string>
#include <vector>

#include "platform/app/ErrorReport.h"

namespace testing_support {

class ErrorReportRecorder : public platform::ErrorReportSink {
public:
    struct Report {
        std::string caption;
        std::string text;
    };

    ErrorReportRecorder() { platform::SetErrorReportSink(this); }
    // Sets null, not the sink installed before, so recorders must not be nested.
    ~ErrorReportRecorder() override { platform::SetErrorReportSink(nullptr); }

    void Show(const std::string& caption, const std::string& text) override {
        reports.push_back({caption, text});
    }

    std::vector<Report> reports;
};

}  // namespace testing_support
