// A drive's status as the media controls read it through the MCI CD-audio
// device, on simulated drives.

#include <gtest/gtest.h>

#include "platform/mci/MciObserver.h"
#include "platform/mpris/CdStatus.h"
#include "support/SimulatedDrives.h"
#include "support/TempHome.h"

namespace {

using platform::CdStatus;
using testing_support::TestDisc;

// Reads drives through ReadCdStatus and checks the mode, track, times and CD text it returns. Each
// test writes a simulated disc's state to a file, makes that file drive d, and then reads. A
// second disc in the same test goes to the same file name.
class CdStatusTest : public testing_support::DriveTest {
protected:
    // The check runs after every test, so a read that finds no disc or no drive must also leave no
    // MCI device open.
    void TearDown() override {
        EXPECT_EQ(platform::OpenMciDeviceCount(), 0) << "the reader left a device open";
        DriveTest::TearDown();
    }

    void UseDisc(const std::string& state) {
        const auto file = testing_support::WriteStateFile("d.state", state);
        testing_support::SetDrives("d=sim:" + file.string());
    }
};

TEST_F(CdStatusTest, PausedInATrackReadsTheTrackPositionLengthAndCdText) {
    // Track 2 starts at frame 13500 and lasts 18000 frames (240 s).
    UseDisc(TestDisc("paused", 13500 + 150,
                     "disc_title=Sampler\ndisc_performer=The Testers\n"
                     "track_titles=One|Two\ntrack_performers=|Guest\n"));
    // The lower-case letter, the upper-case one and no letter at all must lead to the same drive.
    // At 75 frames a second, 150 frames into the track are 2000 ms.
    for (char drive : {'d', 'D', '\0'}) {
        const CdStatus status = platform::ReadCdStatus(drive);
        EXPECT_EQ(status.mode, CdStatus::Mode::Paused);
        EXPECT_EQ(status.track, 2);
        EXPECT_EQ(status.trackCount, 6);
        EXPECT_EQ(status.positionMs, 2000);
        EXPECT_EQ(status.trackLengthMs, 240000);
        EXPECT_EQ(status.discLengthMs, 1200000);
        EXPECT_EQ(status.album, (platform::CdTextEntry{"Sampler", "The Testers"}));
        // The lists are split at the bar and counted from track 1, so the empty text before the
        // bar in track_performers leaves track 1 without a performer and gives Guest to track 2.
        EXPECT_EQ(status.trackText, (platform::CdTextEntry{"Two", "Guest"}));
    }
}

TEST_F(CdStatusTest, PlayingAndStoppedDrivesReadTheirMode) {
    UseDisc(TestDisc("playing", 100));
    EXPECT_EQ(platform::ReadCdStatus('d').mode, CdStatus::Mode::Playing);
    UseDisc(TestDisc("stopped", 0));
    // A stopped disc at position 0 is in track 1, not 0, and without CD-text lines its album entry
    // is empty.
    const CdStatus stopped = platform::ReadCdStatus('d');
    EXPECT_EQ(stopped.mode, CdStatus::Mode::Stopped);
    EXPECT_EQ(stopped.track, 1);
    EXPECT_EQ(stopped.album, platform::CdTextEntry{});
}

TEST_F(CdStatusTest, AnOpenDoorAMissingDriveAndNoDrivesReadAsNoDisc) {
    UseDisc(TestDisc("open", 0));
    EXPECT_EQ(platform::ReadCdStatus('d').mode, CdStatus::Mode::NoDisc);
    EXPECT_EQ(platform::ReadCdStatus('q').mode, CdStatus::Mode::NoDisc);
    testing_support::SetDrives("");
    // Drive 0 names no letter. With no drive to fall back on, the track stays 0, which a disc in
    // the drive does not give.
    const CdStatus none = platform::ReadCdStatus(0);
    EXPECT_EQ(none.mode, CdStatus::Mode::NoDisc);
    EXPECT_EQ(none.track, 0);
}

}  // namespace
