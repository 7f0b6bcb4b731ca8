// Work held back until the first frame: it waits for the frame, runs from the
// message loop after it in the order asked, once, and not at all when its
// holder is gone first.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <string>

#include "platform/app/FirstFrame.h"
#include "support/QtApplication.h"

namespace {

using platform::AfterFirstFrame;
using platform::FirstFrameQueue;

class FirstFrameTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::EnsureQtApplication(); }
    // Every turn of the message loop that is due, the posted work included.
    static void RunLoop() { QCoreApplication::processEvents(); }

    FirstFrameQueue queue;
    std::string done;
};

TEST_F(FirstFrameTest, WorkWaitsForTheFrameThenRunsFromTheLoopInOrder) {
    AfterFirstFrame icon([&] { done += "icon "; }, queue);
    AfterFirstFrame controls([&] { done += "controls "; }, queue);
    RunLoop();
    EXPECT_EQ(done, "") << "ran before the first frame";
    queue.Painted();
    EXPECT_EQ(done, "") << "ran inside the paint, before the frame reached the screen";
    RunLoop();
    EXPECT_EQ(done, "icon controls ");
}

TEST_F(FirstFrameTest, WorkAskedForAfterTheFrameRunsAtTheLoopsNextTurn) {
    queue.Painted();
    RunLoop();
    AfterFirstFrame late([&] { done += "late "; }, queue);
    EXPECT_EQ(done, "");
    RunLoop();
    EXPECT_EQ(done, "late ");
}

TEST_F(FirstFrameTest, LaterFramesRunNothingAgain) {
    AfterFirstFrame once([&] { done += "once "; }, queue);
    queue.Painted();
    RunLoop();
    queue.Painted();
    RunLoop();
    EXPECT_EQ(done, "once ");
}

TEST_F(FirstFrameTest, WorkWhoseHolderIsGoneDoesNotRun) {
    {
        AfterFirstFrame gone([&] { done += "gone "; }, queue);
    }
    AfterFirstFrame kept([&] { done += "kept "; }, queue);
    auto cancelledAfterTheFrame =
        std::make_unique<AfterFirstFrame>([&] { done += "cancelled "; }, queue);
    queue.Painted();
    cancelledAfterTheFrame.reset();
    RunLoop();
    EXPECT_EQ(done, "kept ");
}

}  // namespace
