// What is read of a drive's disc is kept while the kernel counts no media
// change, and read again after one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/drives/KnownDiscs.h"

namespace {

using platform::DiscText;
using platform::DiscToc;
using platform::KnownDisc;
using platform::KnownDiscs;

DiscToc TocOf(int leadOut) { return DiscToc{1, {0, 100}, leadOut, {}}; }

class KnownDiscsTest : public testing::Test {
protected:
    // The media change count of each device; absent: the device keeps none.
    std::map<std::string, std::uint64_t> counts_{{"/dev/sr0", 1}, {"/dev/sr1", 1}};
    KnownDiscs discs_{[this](const std::string& device) -> std::optional<std::uint64_t> {
        const auto found = counts_.find(device);
        return found == counts_.end() ? std::nullopt : std::optional(found->second);
    }};
    int reads_ = 0;

    // The table as the cache gives it; a read from the drive counts and gives `leadOut`.
    int LeadOut(const std::string& device, int leadOut = 300) {
        return discs_
            .Remember<DiscToc>(device, &KnownDisc::toc,
                               [&] {
                                   ++reads_;
                                   return TocOf(leadOut);
                               })
            .leadOut;
    }
};

TEST_F(KnownDiscsTest, TheDiscIsReadOnceWhileTheKernelCountsNoChange) {
    EXPECT_EQ(LeadOut("/dev/sr0", 300), 300);
    EXPECT_EQ(LeadOut("/dev/sr0", 999), 300);
    EXPECT_EQ(reads_, 1);
    // Each field is read when first asked for.
    int textReads = 0;
    const auto text = [&] {
        return discs_.Remember<DiscText>("/dev/sr0", &KnownDisc::text, [&] {
            ++textReads;
            return DiscText{{"Album", "Band"}, {}};
        });
    };
    EXPECT_EQ(text().album.title, "Album");
    EXPECT_EQ(text().album.title, "Album");
    EXPECT_EQ(textReads, 1);
}

TEST_F(KnownDiscsTest, AMediaChangeMakesEveryFieldBeReadAgain) {
    LeadOut("/dev/sr0", 300);
    counts_["/dev/sr0"] = 2;
    EXPECT_EQ(LeadOut("/dev/sr0", 400), 400);
    EXPECT_EQ(LeadOut("/dev/sr0", 999), 400);
    EXPECT_EQ(reads_, 2);
}

TEST_F(KnownDiscsTest, ADeviceWithoutACountIsReadEveryTime) {
    EXPECT_EQ(LeadOut("/music/album.cue", 300), 300);
    EXPECT_EQ(LeadOut("/music/album.cue", 400), 400);
    EXPECT_EQ(reads_, 2);
}

TEST_F(KnownDiscsTest, AForgottenDiscIsReadAgainAtTheSameCount) {
    LeadOut("/dev/sr0", 300);
    discs_.Forget("/dev/sr0");
    EXPECT_EQ(LeadOut("/dev/sr0", 400), 400);
    EXPECT_EQ(reads_, 2);
}

TEST_F(KnownDiscsTest, DrivesAreKeptApart) {
    LeadOut("/dev/sr0", 300);
    EXPECT_EQ(LeadOut("/dev/sr1", 400), 400);
    discs_.Forget("/dev/sr1");
    EXPECT_EQ(LeadOut("/dev/sr0", 999), 300);
    EXPECT_EQ(reads_, 2);
}

TEST_F(KnownDiscsTest, ADiscChangedDuringTheReadIsReadAgainAfterIt) {
    const int read = discs_
                         .Remember<DiscToc>("/dev/sr0", &KnownDisc::toc,
                                            [&] {
                                                counts_["/dev/sr0"] = 2;
                                                return TocOf(300);
                                            })
                         .leadOut;
    EXPECT_EQ(read, 300);
    EXPECT_EQ(LeadOut("/dev/sr0", 400), 400);
}

TEST(KernelMediaSequenceTest, OnlyABlockDeviceHasACount) {
    const std::filesystem::path image = std::filesystem::path(std::getenv("HOME")) / "disc.cue";
    std::ofstream(image) << "FILE \"disc.bin\" BINARY\n";
    EXPECT_EQ(platform::KernelMediaSequence(image.string()), std::nullopt);
    EXPECT_EQ(platform::KernelMediaSequence((image.parent_path() / "missing").string()),
              std::nullopt);
}

}  // namespace
