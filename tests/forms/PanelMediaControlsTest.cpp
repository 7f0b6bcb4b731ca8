// The panel as the desktop's media controls drive it over a private session
// bus: through its own handlers, with one pause state for both.

#include <stdlib.h>

#include <QTest>

#include "PanelTestSupport.h"
#include "platform/vcl/Registry.h"
#include "support/Programs.h"
#include "support/SessionBus.h"

namespace panel_tests {
namespace {

using platform::DriveMode;

class PanelMediaControlsTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        const std::string address = testing_support::PrivateSessionBusAddress();
        ASSERT_TRUE(testing_support::ProgramInstalled("dbus-daemon", "dbus"));
        ASSERT_TRUE(testing_support::ProgramInstalled("dbus-send", "dbus"));
        ASSERT_FALSE(address.empty()) << "dbus-daemon did not start";
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        CreatePanel();
        // They follow the panel's first frame.
        ASSERT_EQ(Form1->MediaControls, nullptr);
        Form1->Show();
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return Form1->MediaControls && Form1->MediaControls->Serving(); }, 5000));
    }
    void TearDown() override {
        PanelTest::TearDown();
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

    // Calls a method ("Player.Pause") as a desktop would, without waiting for
    // the answer: the panel answers from this thread's loop.
    static void Ask(const std::string& method) {
        const std::string command =
            "dbus-send --session --type=method_call --dest=org.mpris.MediaPlayer2.spindo "
            "/org/mpris/MediaPlayer2 org.mpris.MediaPlayer2." +
            method;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    bool WaitForMode(DriveMode mode) {
        return QTest::qWaitFor([&] { return ModeOfD() == mode; }, 5000);
    }
};

TEST_F(PanelMediaControlsTest, APauseFromTheDesktopThenThePanelsPauseResumes) {
    StartD("playing");
    Ask("Player.Pause");
    ASSERT_TRUE(WaitForMode(DriveMode::Paused));
    EXPECT_TRUE(Form1->Paused);
    Form1->SpeedButton3Click(nullptr);
    EXPECT_EQ(ModeOfD(), DriveMode::Playing);
    EXPECT_FALSE(Form1->Paused);
}

TEST_F(PanelMediaControlsTest, APauseOfADiscResumedElsewherePausesIt) {
    Form1->SpeedButton3Click(nullptr);  // on a stopped disc: nothing but the flag
    ASSERT_TRUE(Form1->Paused);
    StartD("playing");
    Ask("Player.Pause");
    ASSERT_TRUE(WaitForMode(DriveMode::Paused));
    EXPECT_TRUE(Form1->Paused);
}

TEST_F(PanelMediaControlsTest, PlayPauseOfAPausedDiscResumesAsThePanelsPlay) {
    StartD("playing");
    Form1->SpeedButton3Click(nullptr);
    ASSERT_EQ(ModeOfD(), DriveMode::Paused);
    Ask("Player.PlayPause");
    ASSERT_TRUE(WaitForMode(DriveMode::Playing));
    EXPECT_FALSE(Form1->Paused);
}

// Each request that changes what the drive does, from each mode it changes,
// as the panel carries it out.
TEST_F(PanelMediaControlsTest, RequestsChangeTheDrivesModeAsThePanelsButtonsWould) {
    struct Case {
        const char* from;
        const char* method;
        DriveMode to;
    };
    const Case cases[] = {
        {.from = "stopped", .method = "Player.Play", .to = DriveMode::Playing},
        {.from = "paused", .method = "Player.Play", .to = DriveMode::Playing},
        {.from = "stopped", .method = "Player.PlayPause", .to = DriveMode::Playing},
        {.from = "playing", .method = "Player.PlayPause", .to = DriveMode::Paused},
        {.from = "playing", .method = "Player.Stop", .to = DriveMode::Stopped},
        {.from = "paused", .method = "Player.Stop", .to = DriveMode::Stopped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " from " + c.from);
        StartD(c.from);
        Ask(c.method);
        EXPECT_TRUE(WaitForMode(c.to));
    }
}

TEST_F(PanelMediaControlsTest, PreviousGoesBackToTheStartOfTheTrack) {
    // Ten seconds into track 3, which starts at frame 31500.
    testing_support::WriteStateFile("d.state", testing_support::TestDisc("stopped", 32250));
    Ask("Player.Previous");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return testing_support::StateOf(discD).position == 31500; }, 5000));
    EXPECT_EQ(ModeOfD(), DriveMode::Stopped);
}

TEST_F(PanelMediaControlsTest, QuitClosesThePanelAsEscDoes) {
    Form1->Show();
    ASSERT_FALSE(TRegistry().KeyExists(RegistryKey));
    Ask("Quit");
    EXPECT_TRUE(QTest::qWaitFor([] { return Application->Terminated(); }, 5000));
    EXPECT_TRUE(TRegistry().KeyExists(RegistryKey)) << "the settings were not stored";
}

}  // namespace
}  // namespace panel_tests
