/*
 * Drives a Player without a sound device: the tests call Fill as the output would and read
 * position, mode and faults from Status. The sectors come from a FakeSectorSource, whose bytes
 * tell which sector they belong to. Reading runs apart from Fill, so a test first waits for the
 * play's first sample before it relies on what the buffer holds.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "FakeSectorSource.h"
#include "cdplayer/Player.h"
#include "support/Players.h"

namespace {

using cdplayer::kSectorBytes;
using cdplayer::PlayerMode;
using cdplayer_test::ByteOfSector;
using cdplayer_test::FakeSectorSource;

class PlayerTest : public ::testing::Test {
protected:
    // The player keeps referring to the source and the counter. It is declared after both, so it
    // is destroyed first, while they still exist.
    explicit PlayerTest(FakeSectorSource* source = new FakeSectorSource)
        : source_(source), player_(*source_, [this] { ++ends_; }) {}

    // What the output gets for one buffer once the first read is in. Until
    // the play's first sample comes the output gets silence and nothing is
    // counted, so that sample is asked for alone until it comes; the sectors
    // of one read are handed over together, so the rest of it is there then.
    // (No sector the tests play first is silent.)
    std::vector<std::uint8_t> FillWhenRead(size_t bytes) {
        constexpr size_t kSample = 4;
        std::vector<std::uint8_t> out(bytes);
        EXPECT_TRUE(testing_support::WaitUntil(
            [&] {
                player_.Fill(out.data(), kSample);
                // Sectors of the fake hold bytes from 1 to 251, so a zero can only be silence.
                return out[0] != 0;
            },
            std::chrono::seconds(60)));
        player_.Fill(out.data() + kSample, bytes - kSample);
        return out;
    }

    std::unique_ptr<FakeSectorSource> source_;
    std::atomic<int> ends_ = 0;
    cdplayer::Player player_;
};

TEST_F(PlayerTest, PositionCountsTheSamplesHandedToTheOutput) {
    ASSERT_TRUE(player_.Play(10, 20).status);
    // Two whole sectors and 100 bytes of a third: sector 12 is heard but not finished, so the
    // position is 10 + 2 = 12.
    const auto out = FillWhenRead(kSectorBytes * 2 + 100);
    EXPECT_EQ(out[0], ByteOfSector(10));
    EXPECT_EQ(out[kSectorBytes * 2 + 99], ByteOfSector(12));
    EXPECT_EQ(player_.Status(false).position, 12) << "a frame counts once all of it is played";
    EXPECT_EQ(player_.Status(false).mode, PlayerMode::Playing);
}

TEST_F(PlayerTest, PausedPlayerHandsOutSilenceAndKeepsItsPlace) {
    ASSERT_TRUE(player_.Play(10, 20).status);
    FillWhenRead(kSectorBytes);
    ASSERT_TRUE(player_.Pause().status);
    // Filled with a value other than zero, so the silence must really be written by Fill.
    std::vector<std::uint8_t> out(kSectorBytes, 0xAA);
    player_.Fill(out.data(), out.size());
    EXPECT_EQ(out, std::vector<std::uint8_t>(kSectorBytes, 0));
    EXPECT_EQ(player_.Status(false).position, 11);
    ASSERT_TRUE(player_.Resume().status);
    player_.Fill(out.data(), out.size());
    EXPECT_EQ(out[0], ByteOfSector(11)) << "resumed at the sample where it paused";
}

// The end of a range is not played: 10 to 12 means sectors 10 and 11. The third sector asked for
// is silence, and being past the end it does not count as an underrun.
TEST_F(PlayerTest, EndOfRangeStopsAtItsLastSampleOnce) {
    ASSERT_TRUE(player_.Play(10, 12).status);
    const auto out = FillWhenRead(kSectorBytes * 3);
    EXPECT_EQ(out[kSectorBytes * 2 - 1], ByteOfSector(11));
    EXPECT_EQ(out[kSectorBytes * 2], 0) << "silence after the end";
    EXPECT_EQ(ends_, 1);
    EXPECT_TRUE(player_.Stopped());
    const cdplayer::PlayerStatus status = player_.Status(false);
    EXPECT_EQ(status.mode, PlayerMode::Stopped);
    EXPECT_EQ(status.position, 12);
    EXPECT_EQ(status.underruns, 0);
}

TEST_F(PlayerTest, RequestsThatDoNotApplyAreRefused) {
    EXPECT_FALSE(player_.Pause().status);
    EXPECT_FALSE(player_.Resume().status);
    // A range that ends where it starts holds nothing to play. The seek below is different: it is
    // accepted while stopped, and moves the position without starting to play.
    EXPECT_FALSE(player_.Play(12, 12).status);
    ASSERT_TRUE(player_.Seek(30).status);
    EXPECT_EQ(player_.Status(false).position, 30);
    EXPECT_TRUE(player_.Stopped());
}

TEST_F(PlayerTest, SilenceBeforeTheFirstSampleIsNoUnderrunButAGapLaterIs) {
    // Stalled before Play, so no sector can arrive before the first Fill.
    source_->SetStalled(true);
    ASSERT_TRUE(player_.Play(0, 5000).status);
    std::vector<std::uint8_t> out(kSectorBytes);
    player_.Fill(out.data(), out.size());
    EXPECT_EQ(out, std::vector<std::uint8_t>(kSectorBytes, 0));
    EXPECT_EQ(player_.Status(false).position, 0);
    EXPECT_EQ(player_.Status(false).underruns, 0) << "the start waits for the drive";

    source_->SetStalled(false);
    FillWhenRead(kSectorBytes);
    // More than the read-ahead can ever hold cannot be met at once.
    std::vector<std::uint8_t> more(static_cast<size_t>(kSectorBytes) * 1000);
    player_.Fill(more.data(), more.size());
    // However many sectors are lacking, one Fill that runs short counts once.
    EXPECT_EQ(player_.Status(false).underruns, 1);
}

TEST_F(PlayerTest, PlaysReachingOutsideTheDiscAreRefused) {
    // The refusal gives the disc's end as a disc address, which is 150 frames ahead of the sector
    // number: 10000 + 150 = 10150 frames, or 2 minutes, 15 seconds and 25 frames. A play may end
    // at the lead-out itself but not one sector later.
    constexpr int kEnd = FakeSectorSource::kLeadOut;
    const struct {
        int from, to;
        bool played;
    } cases[] = {
        {-1, 10, false},         {kEnd - 10, kEnd + 1, false}, {0, kEnd + 500, false},
        {kEnd, kEnd + 1, false}, {kEnd - 10, kEnd, true},      {0, kEnd, true},
    };
    for (const auto& row : cases) {
        const cdplayer::PlayerAnswer answer = player_.Play(row.from, row.to);
        EXPECT_EQ(answer.status.has_value(), row.played) << row.from << ".." << row.to;
        if (!row.played) {
            EXPECT_EQ(answer.refusal, "The play reaches outside the disc, which ends at 02:15:25");
        }
    }
}

class DamagedPlayerTest : public PlayerTest {
protected:
    // The fake fails any read that touches sector 11, yet only that one frame may be reported
    // lost. With the 150 frames added it is 161, or 00:02:11.
    DamagedPlayerTest() : PlayerTest(new FakeSectorSource({11})) {}
};

TEST_F(DamagedPlayerTest, FaultsAreHandedOverOnceWithTheStatus) {
    ASSERT_TRUE(player_.Play(10, 13).status);
    FillWhenRead(kSectorBytes * 3);
    const cdplayer::PlayerStatus first = player_.Status(true);
    EXPECT_EQ(first.fault,
              "1 frame of the disc could not be read at 00:02:11; it was played as silence");
    EXPECT_EQ(player_.Status(true).fault, "");
}

}  // namespace
