// What a digital drive could not read is reported once, to the key whose
// status query comes next: the desktop's media controls look at the drive
// every second while it plays, and their looks must leave the report alone.
// The drive's record holds the report as a player leaves it when it ends.

#include <gtest/gtest.h>

#include "cdplayer/link/PlayerFolder.h"
#include "cdplayer/link/PlayerMessages.h"
#include "platform/drives/DigitalDrive.h"
#include "platform/drives/SimulatedDrive.h"
#include "support/SimulatedDrives.h"

namespace {

using platform::DriveError;
using testing_support::kTestTrackStarts;
using testing_support::TestDisc;
using testing_support::WriteStateFile;

constexpr const char* kMissed =
    "3 frames of the disc could not be read from 00:12:40 on; they were played as silence";

class MissedReportTest : public testing_support::DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        state_ = WriteStateFile("disc.state", TestDisc("stopped", 0));
        // A play that ended where it stopped, with its report not yet taken.
        DriveOf().Seek(kTestTrackStarts[2]);
        const auto record =
            cdplayer::PlayerPathsFor(cdplayer::PlayerFolder(), state_.string()).record;
        cdplayer::PlayerStatus status = cdplayer::ReadRecord(record).value();
        status.fault = kMissed;
        ASSERT_TRUE(cdplayer::WriteRecord(record, status));
    }
    // A new object for every use, as every command opens the device anew.
    platform::DigitalDrive DriveOf() {
        return platform::DigitalDrive(state_.string(),
                                      std::make_unique<platform::SimulatedDrive>(state_), true);
    }
    // The report that a key's status query gets; empty when none.
    std::string KeysReport() {
        try {
            DriveOf().ReadState();
        } catch (const DriveError& error) {
            return error.what();
        }
        return {};
    }

    std::filesystem::path state_;
};

TEST_F(MissedReportTest, LooksLeaveTheReportForTheNextKey) {
    {
        const platform::DriveLook looking;
        for (int look = 0; look < 3; ++look) {
            const platform::DriveState state = DriveOf().ReadState();
            EXPECT_EQ(state.position, kTestTrackStarts[2]) << "look " << look;
        }
    }
    EXPECT_EQ(KeysReport(), kMissed);
    EXPECT_EQ(KeysReport(), "") << "reported once";
    EXPECT_EQ(DriveOf().ReadState().position, kTestTrackStarts[2]) << "the position stays";
}

}  // namespace
