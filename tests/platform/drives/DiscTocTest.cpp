// The disc's track table: which part of a play is heard around data tracks,
// and which tables no disc can have.

#include <gtest/gtest.h>

#include "platform/drives/CdDrive.h"

namespace {

using platform::DiscToc;
using Range = std::optional<std::pair<int, int>>;

// Data track 1, audio 2 and 3, data track 4 whose pregap starts at 900.
DiscToc MixedDisc() {
    // Frames run from 0 to the lead-out at 1500. The audio is one stretch, 300 to 900, because
    // tracks 2 and 3 lie side by side.
    DiscToc toc;
    toc.trackStarts = {0, 300, 600, 1000};
    toc.leadOut = 1500;
    // Each key is a track number counted from 1. Its value is the frame where the data begins, so
    // track 4 cuts the audio off at 900 and not at its listed start of 1000.
    toc.dataTracks = {{1, 0}, {4, 900}};
    return toc;
}

struct PlayCase {
    const char* name;
    int from, to;
    Range heard;
};

class AudioBetweenTest : public ::testing::TestWithParam<PlayCase> {};

TEST_P(AudioBetweenTest, HearsOnlyAudio) {
    EXPECT_EQ(MixedDisc().AudioBetween(GetParam().from, GetParam().to), GetParam().heard);
}

// A start inside data moves forward to the next audio and an end is cut back to the data pregap:
// 120 to 1500 becomes 300 to 900. When the moved start passes the end, as 300 does for a play of 0
// to 200, the answer is nullopt and not an empty or reversed range.
INSTANTIATE_TEST_SUITE_P(
    Plays, AudioBetweenTest,
    ::testing::Values(
        PlayCase{"FromLeadingDataGoesToTheFirstAudioTrack", 0, 1500, std::make_pair(300, 900)},
        PlayCase{"InsideLeadingDataGoesToTheFirstAudioTrack", 120, 1500, std::make_pair(300, 900)},
        PlayCase{"FromAudioEndsWhereTheDataPregapBegins", 450, 1500, std::make_pair(450, 900)},
        PlayCase{"AnEarlierEndStays", 450, 700, std::make_pair(450, 700)},
        PlayCase{"InTheDataPregapHasNoAudioAfterIt", 950, 1500, std::nullopt},
        PlayCase{"InTrailingDataHasNoAudioAfterIt", 1000, 1500, std::nullopt},
        PlayCase{"EndingBeforeTheAudioHearsNothing", 0, 200, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// With no data tracks the asked range comes back unchanged, even when it ends exactly at the
// lead-out. IsAudio counts tracks from 1, so 4 is the trailing data track of MixedDisc.
TEST(DiscTocTest, AudioDisc_HearsTheWholeRange) {
    DiscToc toc;
    toc.trackStarts = {0, 300};
    toc.leadOut = 600;
    EXPECT_EQ(toc.AudioBetween(10, 600), Range(std::make_pair(10, 600)));
    EXPECT_TRUE(toc.IsAudio(1));
    EXPECT_FALSE(MixedDisc().IsAudio(4));
}

struct TableCase {
    const char* name;
    std::vector<int> starts;
    int leadOut;
    const char* why;  // empty for a table a disc can have
};

class CheckTrackTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(CheckTrackTableTest, RefusesOnlyImpossibleTables) {
    DiscToc toc;
    toc.trackStarts = GetParam().starts;
    toc.leadOut = GetParam().leadOut;
    const std::string why = GetParam().why;
    // A possible table has to leave here, because the FAIL below fires whenever the check returns
    // without throwing.
    if (why.empty()) {
        EXPECT_NO_THROW(platform::CheckTrackTable(toc));
        return;
    }
    try {
        platform::CheckTrackTable(toc);
        FAIL() << "the table was taken";
    } catch (const platform::DriveError& error) {
        EXPECT_EQ(error.Fault(), platform::DriveFault::BadTable);
        EXPECT_EQ(std::string(error.what()), "The disc's track table is impossible: " + why);
    }
}

// Times in the messages are minute:second:frame with the two-second (150-frame) lead added. Frame
// 900 gives 1050 / 75 = 14 seconds, shown as 00:14:00, and 1000 gives 1150 = 15 * 75 + 25, shown
// as 00:15:25. The first track may start later than 0, but no two tracks may share a start.
INSTANTIATE_TEST_SUITE_P(
    Tables, CheckTrackTableTest,
    ::testing::Values(
        TableCase{"Possible", {0, 300, 600}, 900, ""},
        TableCase{"FirstTrackLate", {33, 300}, 900, ""},
        TableCase{"NoTracks", {}, 900, "it lists no tracks"},
        TableCase{"Negative", {-150, 300}, 900, "track 1 starts before the disc"},
        TableCase{"Decreasing", {0, 600, 300}, 900, "track 3 does not start after track 2"},
        TableCase{"Repeated", {0, 300, 300}, 900, "track 3 does not start after track 2"},
        TableCase{"AtTheLeadOut", {0, 900}, 900, "track 2 starts at 00:14:00, where the disc ends"},
        TableCase{"PastTheLeadOut",
                  {0, 300, 1000},
                  900,
                  "track 3 starts at 00:15:25, past the end of the disc at 00:14:00"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
