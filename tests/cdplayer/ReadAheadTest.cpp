/*
 * Runs ReadAhead against a fake source whose sectors are each filled with one byte value, so the
 * bytes taken tell which sector they came from. A test restarts the reader on a range whose end is
 * exclusive, polls Take until the wanted sectors have arrived, and compares their first bytes with
 * the expected ones. Reading goes on beside the test, so anything that depends on its progress is
 * waited for.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FakeSectorSource.h"
#include "cdplayer/ReadAhead.h"
#include "support/Players.h"

namespace {

using cdplayer::kSectorBytes;
using cdplayer_test::ByteOfSector;
using cdplayer_test::FakeSectorSource;

// Takes `sectors` whole sectors, waiting for the reader; returns each one's first byte.
std::vector<int> TakeSectors(cdplayer::ReadAhead& readAhead, int sectors) {
    std::vector<std::uint8_t> bytes(static_cast<size_t>(sectors) * kSectorBytes);
    size_t got = 0;
    testing_support::WaitUntil([&] {
        // Take may hand over less than asked, even nothing, so got moves through the buffer until
        // it is full.
        got += readAhead.Take(bytes.data() + got, bytes.size() - got);
        return got == bytes.size();
    });
    std::vector<int> firsts;
    for (size_t at = 0; at < got; at += kSectorBytes) {
        for (size_t i = 1; i < kSectorBytes; ++i)
            if (bytes[at + i] != bytes[at]) return {-1};  // a torn sector
        firsts.push_back(bytes[at]);
    }
    return firsts;
}

std::vector<int> Expected(std::vector<int> lsns) {
    // A negative entry stands for a sector played as silence, whose bytes are 0; {11, -1} becomes
    // {ByteOfSector(11), 0}.
    for (int& lsn : lsns) lsn = lsn < 0 ? 0 : ByteOfSector(lsn);
    return lsns;
}

TEST(ReadAheadTest, DeliversTheRangeInOrderAcrossTheRingsEnd) {
    FakeSectorSource source;
    // Reads of 3 sectors do not divide a ring of 7, so the 20 sectors must cross its end in the
    // middle of a read.
    cdplayer::ReadAhead readAhead(source, 7, 3);
    readAhead.Restart(100, 120);
    std::vector<int> lsns;
    for (int lsn = 100; lsn < 120; ++lsn) lsns.push_back(lsn);
    EXPECT_EQ(TakeSectors(readAhead, 20), Expected(lsns));
    std::uint8_t more[4];
    EXPECT_EQ(readAhead.Take(more, sizeof more), 0u) << "read past the range's end";
    EXPECT_EQ(readAhead.TakeFailures(), "");
}

TEST(ReadAheadTest, BadSectorsAreRetriedOneByOneThenPlayedAsSilence) {
    // Reads of 5 from sector 10 put the bad 12 and 13 together with 10, 11 and 14, which must
    // still arrive with their own bytes.
    FakeSectorSource source({12, 13, 30});
    cdplayer::ReadAhead readAhead(source, 40, 5);
    readAhead.Restart(10, 32);
    std::vector<int> lsns;
    for (int lsn = 10; lsn < 32; ++lsn)
        lsns.push_back(lsn == 12 || lsn == 13 || lsn == 30 ? -1 : lsn);
    EXPECT_EQ(TakeSectors(readAhead, 22), Expected(lsns));
    // 12 and 13 are frames 162 and 163 of disc time, 00:02:12.
    EXPECT_EQ(readAhead.TakeFailures(),
              "3 frames of the disc could not be read from 00:02:12 on; they were played as "
              "silence");
    EXPECT_EQ(readAhead.TakeFailures(), "") << "reported once";
}

TEST(ReadAheadTest, RestartDropsWhatWasReadForTheOldRange) {
    FakeSectorSource source;
    cdplayer::ReadAhead readAhead(source, 20, 4);
    readAhead.Restart(0, 100);
    // Taking 2 of 100 sectors leaves the reader free to hold later ones, which must not show up
    // after the restart.
    ASSERT_EQ(TakeSectors(readAhead, 2), Expected({0, 1}));
    readAhead.Restart(50, 53);
    EXPECT_EQ(TakeSectors(readAhead, 3), Expected({50, 51, 52}));
}

TEST(ReadAheadTest, RestartWhileAReadIsUnderWay_DropsThatReadWhenItReturns) {
    FakeSectorSource source;
    source.SetStalled(true);
    cdplayer::ReadAhead readAhead(source, 20, 4);
    readAhead.Restart(0, 100);
    // Without this wait the second Restart could come before the first read, and no read would be
    // under way.
    ASSERT_TRUE(testing_support::WaitUntil([&] { return source.ReadsBegun() == 1; }));
    // The read of 0..3 is held in the source while the range changes.
    readAhead.Restart(50, 53);
    source.SetStalled(false);
    EXPECT_EQ(TakeSectors(readAhead, 3), Expected({50, 51, 52}));
    std::uint8_t more[4];
    EXPECT_EQ(readAhead.Take(more, sizeof more), 0u) << "the old range's read came through";
}

}  // namespace
