// The per-drive choice in SPINDO_DRIVES between a drive's line-out and digital playback.

#include <gtest/gtest.h>

#include "platform/drives/DriveFactory.h"
#include "platform/drives/DriveTable.h"
#include "support/SimulatedDrives.h"

namespace {

using platform::DriveBackend;
using platform::DriveEntry;
using platform::ParseDriveList;
using platform::PlaybackPath;

// The prefix is taken off the source and kept only as the PlaybackPath. Entries without one,
// simulated drives included, come out as Automatic.
TEST(DrivePlaybackPathTest, PrefixChoosesHowALibcdioDriveIsHeard) {
    const std::vector<DriveEntry> expected{
        {'d', DriveBackend::Libcdio, "/dev/sr0", PlaybackPath::Automatic},
        {'e', DriveBackend::Libcdio, "/dev/sr1", PlaybackPath::LineOut},
        {'f', DriveBackend::Libcdio, "/music/album.cue", PlaybackPath::Digital},
        {'g', DriveBackend::Simulated, "/tmp/disc.state", PlaybackPath::Automatic},
    };
    EXPECT_EQ(ParseDriveList("d=/dev/sr0,e=lineout:/dev/sr1,f=digital:/music/album.cue,"
                             "g=sim:/tmp/disc.state"),
              expected);
}

// A prefix needs a source after it, and it cannot be combined with sim:, because only libcdio
// drives have a playback path to choose.
TEST(DrivePlaybackPathTest, PrefixWithoutADriveOrOnASimulatedDriveIsRejected) {
    for (const char* setting : {"d=digital:", "d=lineout:", "d=digital:sim:/tmp/disc.state"}) {
        EXPECT_THROW(ParseDriveList(setting), platform::DriveTableError) << setting;
    }
}

// Automatic gives the line-out only when it is the one path reported, {false, true, false}. A
// drive that reports nothing is still played digitally. An explicit choice wins over the reported
// paths, so Digital stays digital even on a drive that reports only a line-out.
TEST(DrivePlaybackPathTest, AutomaticChoiceIsDigitalWhereverAudioCanBeRead) {
    using platform::SoundPaths;
    const struct {
        const char* drive;
        PlaybackPath choice;
        SoundPaths paths;  // image, line-out, digital
        bool digital;
    } cases[] = {
        {"an image", PlaybackPath::Automatic, {true, false, true}, true},
        {"a drive with both", PlaybackPath::Automatic, {false, true, true}, true},
        {"a USB drive", PlaybackPath::Automatic, {false, false, true}, true},
        {"an old drive without audio reads", PlaybackPath::Automatic, {false, true, false}, false},
        {"a drive that says nothing", PlaybackPath::Automatic, {false, false, false}, true},
        {"lineout: on a drive with both", PlaybackPath::LineOut, {false, true, true}, false},
        {"digital: on an old drive", PlaybackPath::Digital, {false, true, false}, true},
    };
    // The parameters are checked in one loop, so the drive's description is streamed to tell which
    // case failed.
    for (const auto& c : cases)
        EXPECT_EQ(platform::PlaysDigitally(c.choice, c.paths), c.digital) << c.drive;
}

}  // namespace
