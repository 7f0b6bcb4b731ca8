// The position that a stopped digital drive keeps belongs to the disc it was
// made on: a simulated drive stands in for the real one, whose door and disc
// the test changes.

#include <gtest/gtest.h>

#include "platform/drives/DigitalDrive.h"
#include "platform/drives/SimulatedDrive.h"
#include "support/SimulatedDrives.h"

namespace {

using platform::DriveMode;
using testing_support::kTestTrackStarts;
using testing_support::TestDisc;
using testing_support::WriteStateFile;

class DiscChangeTest : public testing_support::DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        state_ = WriteStateFile("disc.state", TestDisc("stopped", 0));
    }
    // A new object for every use, as every command opens the device anew.
    platform::DriveState ReadState() { return DriveOf().ReadState(); }
    platform::DigitalDrive DriveOf() {
        return platform::DigitalDrive(state_.string(),
                                      std::make_unique<platform::SimulatedDrive>(state_), true);
    }

    std::filesystem::path state_;
};

TEST_F(DiscChangeTest, SameDisc_KeepsItsPosition) {
    DriveOf().Seek(kTestTrackStarts[3]);
    EXPECT_EQ(ReadState().position, kTestTrackStarts[3]);
    EXPECT_EQ(ReadState().mode, DriveMode::Stopped);
}

TEST_F(DiscChangeTest, AnotherDisc_StartsFromItsOwnBeginning) {
    DriveOf().Seek(kTestTrackStarts[3]);
    // A longer disc, whose first track starts later, put in between two commands.
    WriteStateFile("disc.state", "tracks=150,60000\nleadout=120000\nmode=stopped\n");
    EXPECT_EQ(ReadState().position, 150);
    WriteStateFile("disc.state", TestDisc("stopped", 0));
    EXPECT_EQ(ReadState().position, 0) << "the first disc's position was dropped with it";
}

TEST_F(DiscChangeTest, OpenDoor_DropsThePositionEvenForTheSameDisc) {
    DriveOf().Seek(kTestTrackStarts[3]);
    WriteStateFile("disc.state", TestDisc("open", 0));
    EXPECT_EQ(ReadState().mode, DriveMode::Open);
    WriteStateFile("disc.state", TestDisc("stopped", 0));
    EXPECT_EQ(ReadState().position, 0);
}

TEST_F(DiscChangeTest, Eject_DropsThePosition) {
    DriveOf().Seek(kTestTrackStarts[3]);
    DriveOf().Eject();
    DriveOf().CloseDoor();
    EXPECT_EQ(ReadState().position, 0);
}

}  // namespace
