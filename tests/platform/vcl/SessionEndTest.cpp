// The ways a desktop session ends a running program reach the program's own
// ending, from its event loop: never from inside a signal handler.

#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/vcl/SessionEnd.h"
#include "support/QtApplication.h"

namespace {

class SessionEndTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::EnsureQtApplication(); }

    // Runs the event loop until the program has been asked to end; a watchdog
    // ends the wait should it never be.
    void LoopUntilEnded() {
        QEventLoop loop;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, &loop, &QEventLoop::quit);
        watchdog.start(60000);
        ending_ = &loop;
        loop.exec();
        ending_ = nullptr;
    }

    platform::SessionEndActions Recording() {
        return {[this](const std::string& cause) {
                    ends.push_back(cause);
                    if (ending_) ending_->quit();
                },
                [this] { ++saves; },
                {}};
    }

    std::vector<std::string> ends;
    int saves = 0;

private:
    QEventLoop* ending_ = nullptr;
};

TEST_F(SessionEndTest, SigtermAndSighupEndTheProgramFromTheEventLoop) {
    for (int number : {SIGTERM, SIGHUP}) {
        ends.clear();
        platform::SessionEndWatch watch(Recording());
        ASSERT_EQ(raise(number), 0);
        // The handler only wrote to the pipe: nothing ran yet.
        EXPECT_TRUE(ends.empty());
        LoopUntilEnded();
        EXPECT_EQ(ends, std::vector<std::string>{number == SIGTERM ? "SIGTERM" : "SIGHUP"});
    }
}

TEST_F(SessionEndTest, WithoutTheWatchTheSignalsHaveTheirFormerHandlers) {
    struct sigaction before {};
    sigaction(SIGTERM, nullptr, &before);
    { platform::SessionEndWatch watch(Recording()); }
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST_F(SessionEndTest, TheSessionManagersOrderToEndEndsTheProgram) {
    platform::SessionEndWatch watch(Recording());
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    EXPECT_EQ(ends, std::vector<std::string>{"the session manager"});
}

// The toolkit ends the program right after saying so; the ending must come
// first, and only for those words.
TEST_F(SessionEndTest, TheXConnectionBreakingEndsTheProgramBeforeTheToolkitDoes) {
    platform::SessionEndActions actions = Recording();
    // The program's own ends the process there; this one notes it, after the end.
    actions.displayLost = [this] { ends.push_back("display lost"); };
    platform::SessionEndWatch watch(std::move(actions));
    qWarning("Some other warning");
    EXPECT_TRUE(ends.empty());
    qWarning("The X11 connection broke (error 1). Did the X11 server die?");
    EXPECT_EQ(ends, (std::vector<std::string>{"the X server has gone", "display lost"}));
    qWarning("The X11 connection broke: I/O error (code 1)");
    EXPECT_EQ(ends.size(), 4u);
}

}  // namespace
