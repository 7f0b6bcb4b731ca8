/*
 * Checks that a TMediaPlayer gives its MCI device back when deleted and reports a failed open as
 * an exception. SetUp puts one simulated CD drive behind the letter d, and the tests then watch
 * the commands sent and the count of open devices.
 */
#include <gtest/gtest.h>

#include "platform/mci/MciObserver.h"
#include "platform/vcl/MPlayer.h"
#include "platform/vcl/SysUtils.h"
#include "support/MciExchangeRecorder.h"
#include "support/SimulatedDrives.h"

namespace {

class MediaPlayerTest : public testing_support::DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        const auto drive =
            testing_support::WriteStateFile("d.state", testing_support::TestDisc("stopped", 0));
        testing_support::SetDrives("d=sim:" + drive.string());
    }
};

TEST_F(MediaPlayerTest, ReleasingAnOpenPlayerClosesItsDevice) {
    auto* player = new TMediaPlayer(nullptr);
    player->SetShareable(true);
    player->SetDeviceType(dtCDAudio);
    player->Open();
    ASSERT_EQ(platform::OpenMciDeviceCount(), 1);
    // The ID is read while the player still exists, to be compared with the device that the close
    // command went to.
    const MCIDEVICEID device = player->DeviceID();

    // The recorder starts after Open, so its lines hold just what the deletion sends.
    testing_support::MciExchangeRecorder recorder;
    delete player;

    EXPECT_EQ(recorder.lines, std::vector<std::string>{"CLOSE WAIT"});
    EXPECT_EQ(recorder.devices, std::vector<MCIDEVICEID>{device});
    EXPECT_EQ(platform::OpenMciDeviceCount(), 0);
}

TEST_F(MediaPlayerTest, ReleasingAClosedPlayerSendsNothing) {
    auto* player = new TMediaPlayer(nullptr);
    player->SetDeviceType(dtCDAudio);
    player->Open();
    player->Close();

    testing_support::MciExchangeRecorder recorder;
    delete player;
    EXPECT_TRUE(recorder.lines.empty());
}

TEST_F(MediaPlayerTest, OpenFailureRaisesTheTextCutToTheErrorBuffer) {
    // The text of a bad setting quotes it, so a long setting makes a long text.
    testing_support::SetDrives(std::string(5000, 'x'));
    TMediaPlayer player(nullptr);
    player.SetDeviceType(dtCDAudio);
    try {
        player.Open();
        FAIL() << "opened with a broken drive table";
    } catch (const EMCIDeviceError& error) {
        // The text quotes the 5000-character setting and so outgrows the limit. It arrives as 4095
        // characters, and the check of its beginning shows that the end is what gets cut.
        EXPECT_EQ(error.Message().size(), 4095u);
        EXPECT_EQ(error.Message().rfind("SPINDO_DRIVES: \"xxx", 0), 0u);
    }
    EXPECT_EQ(platform::OpenMciDeviceCount(), 0);
}

}  // namespace
