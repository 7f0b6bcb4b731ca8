// Reports made while a lock is held wait until the outermost holder ends, so
// that the box's event loop never meets that lock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/ErrorReport.h"
#include "support/ErrorReportRecorder.h"

namespace {

std::vector<std::string> Texts(const testing_support::ErrorReportRecorder& recorder) {
    std::vector<std::string> texts;
    for (const auto& report : recorder.reports) texts.push_back(report.text);
    return texts;
}

TEST(HeldReportsTest, ReportsWaitForTheOutermostHolderAndComeInOrder) {
    testing_support::ErrorReportRecorder recorder;
    {
        const platform::HeldReports outer;
        platform::ShowErrorReport("first");
        {
            const platform::HeldReports inner;
            platform::ShowErrorReport("second");
        }
        EXPECT_EQ(Texts(recorder), std::vector<std::string>{}) << "shown inside a holder";
        platform::ShowErrorReport("third");
    }
    EXPECT_EQ(Texts(recorder), (std::vector<std::string>{"first.", "second.", "third."}));
    platform::ShowErrorReport("fourth");
    EXPECT_EQ(Texts(recorder).back(), "fourth.");
}

}  // namespace
