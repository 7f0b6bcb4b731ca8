// Every kind of disc the player reads says where it ends, which is where the
// player's plays must stop; it is the same end the drive's table reports.

#include <gtest/gtest.h>

#include <fstream>

#include "cdplayer/SheetSectorSource.h"
#include "support/DiscImage.h"

namespace {

using testing_support::SheetFiles;

// Opening an image moves into its folder; the test's own stays as it was.
class SectorSourceTest : public testing::Test {
protected:
    ~SectorSourceTest() override { std::filesystem::current_path(folder_); }

    static int LeadOutOf(const std::filesystem::path& image) {
        return cdplayer::OpenSectorSource(image.string())->LeadOut();
    }

private:
    std::filesystem::path folder_ = std::filesystem::current_path();
};

TEST_F(SectorSourceTest, CueSheetWithItsOwnFiles_EndsAfterItsLastSample) {
    const std::vector<testing_support::TrackPlan> plan = {{0, 40, 0}, {30, 45, 0}};
    EXPECT_EQ(LeadOutOf(testing_support::WriteSheet(plan, SheetFiles::OneFlac)), 115);
    EXPECT_EQ(LeadOutOf(testing_support::WriteSheet(plan, SheetFiles::WavePerTrack, 100)), 116)
        << "a last frame only partly filled is the disc's";
}

// libcdio would read the sheet of a BIN by itself, and pass over its PREGAP.
TEST_F(SectorSourceTest, BinWithItsSheetBeside_IsReadAsTheSheetIs) {
    const auto cue = testing_support::WriteImage({{0, 40, 0}, {0, 50, 0}});
    std::ofstream(cue) << "file \"disc.bin\" binary\n  track 01 audio\n    index 01 00:00:00\n"
                          "  track 02 audio\n    pregap 00:00:10\n    index 01 00:00:40";
    EXPECT_EQ(LeadOutOf(cue), 100);
    EXPECT_EQ(LeadOutOf(cue.parent_path() / "disc.bin"), 100);
}

TEST_F(SectorSourceTest, TocImageReadThroughLibcdio_EndsWhereItsTableDoes) {
    const auto cue = testing_support::WriteImage({{0, 40, 0}, {0, 50, 0}});
    const auto toc = cue.parent_path() / "disc.toc";
    std::ofstream(toc) << "CD_DA\n\nTRACK AUDIO\nFILE \"disc.bin\" 0 00:00:40\n\n"
                          "TRACK AUDIO\nFILE \"disc.bin\" 00:00:40 00:00:50\n";
    EXPECT_EQ(LeadOutOf(toc), 90);
}

}  // namespace
