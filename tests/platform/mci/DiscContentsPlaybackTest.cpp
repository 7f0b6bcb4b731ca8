// Discs as users have them, played through the player program into SDL's
// recording "disk" output and compared with the source samples: images with
// data tracks, and cue sheets with their own WAVE and FLAC files.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "support/DiscImage.h"
#include "support/MciCalls.h"
#include "support/Players.h"
#include "support/RecordingOutput.h"
#include "support/SimulatedDrives.h"
#include "support/TempHome.h"

namespace {

using namespace mci_calls;
using testing_support::CountingBytes;
using testing_support::ImageSamples;
using testing_support::kSamplesPerSector;
using testing_support::SheetFiles;
using testing_support::TrackPlan;

DWORD MsfOf(int frame) {
    frame += 150;
    return MCI_MAKE_MSF(frame / 4500, frame / 75 % 60, frame % 75);
}

DWORD DurationOf(int frames) { return MCI_MAKE_MSF(frames / 4500, frames / 75 % 60, frames % 75); }

class DiscContentsPlaybackTest : public testing_support::DriveTest {
protected:
    void TearDown() override {
        if (device_) Close(device_);
        testing_support::KillPlayers();
        DriveTest::TearDown();
    }

    void Open(const std::filesystem::path& image) {
        testing_support::SetDrives("f=" + image.string());
        const Opened opened = OpenCd("F:");
        ASSERT_EQ(opened.error, 0u) << ErrorText(opened.error);
        device_ = opened.device;
        ASSERT_EQ(SetTimeFormat(device_, MCI_FORMAT_MSF), 0u);
    }
    MCIERROR PlayFrom(int frame) { return Play(device_, MCI_FROM, MsfOf(frame)); }
    // Plays to the end and waits until the player has ended.
    void PlayToTheEnd(MCIERROR played) {
        ASSERT_EQ(played, 0u) << ErrorText(played);
        ASSERT_TRUE(testing_support::WaitUntil(
            [] { return testing_support::RunningPlayers().empty(); }, std::chrono::seconds(30)))
            << "the player did not end";
    }
    std::vector<std::uint8_t> Heard() const { return output_.Heard(); }

    testing_support::RecordingOutput output_;
    MCIDEVICEID device_ = 0;
};

TEST_F(DiscContentsPlaybackTest, TwoWaveFiles_PlaySampleForSampleWithoutAGapAtTheJoin) {
    // The first file ends 100 samples into a frame; the second follows at once.
    const std::vector<TrackPlan> plan = {{0, 40, 0}, {30, 45, 0}};
    Open(testing_support::WriteSheet(plan, SheetFiles::WavePerTrack, 100));
    EXPECT_EQ(Status(device_, MCI_STATUS_NUMBER_OF_TRACKS).value, 2u);
    EXPECT_EQ(Status(device_, MCI_STATUS_POSITION, 2).value, MsfOf(70));
    PlayToTheEnd(PlayFrom(0));
    EXPECT_EQ(Heard(), CountingBytes(0, 115L * kSamplesPerSector + 100));
}

TEST_F(DiscContentsPlaybackTest, FlacSheet_PlaysFromTheTrackStartSampleForSample) {
    const std::vector<TrackPlan> plan = {{0, 40, 0}, {20, 50, 0}, {0, 30, 0}};
    Open(testing_support::WriteSheet(plan, SheetFiles::OneFlac));
    EXPECT_EQ(Status(device_, MCI_STATUS_NUMBER_OF_TRACKS).value, 3u);
    EXPECT_EQ(Status(device_, MCI_STATUS_LENGTH).value, DurationOf(140));
    PlayToTheEnd(PlayFrom(60));
    EXPECT_EQ(Heard(), CountingBytes(60L * kSamplesPerSector, 140L * kSamplesPerSector));
}

// Data track 1, audio tracks 2 and 3, and a data track 4 with a pregap of its
// own: a mixed-mode disc and an enhanced CD in one.
const std::vector<TrackPlan> kMixedPlan = {
    {0, 40, 0, true}, {0, 50, 0}, {10, 45, 0}, {15, 30, 0, true}};
const std::vector<int> kMixedStarts = testing_support::TrackStarts(kMixedPlan);

std::vector<std::uint8_t> ImageBytes(const std::filesystem::path& cue, int from, int to) {
    std::ifstream bin(cue.parent_path() / "disc.bin", std::ios::binary);
    std::vector<std::uint8_t> all{std::istreambuf_iterator<char>(bin),
                                  std::istreambuf_iterator<char>()};
    return {all.begin() + static_cast<long>(from) * testing_support::kSectorBytes,
            all.begin() + static_cast<long>(to) * testing_support::kSectorBytes};
}

TEST_F(DiscContentsPlaybackTest, PlayFromTheStartOfAMixedDisc_HearsItsAudioTracksOnly) {
    const auto cue = testing_support::WriteImage(kMixedPlan, ImageSamples::Counting);
    Open(cue);
    // The table stays as the disc has it: every track, the data tracks too.
    EXPECT_EQ(Status(device_, MCI_STATUS_NUMBER_OF_TRACKS).value, 4u);
    EXPECT_EQ(Status(device_, MCI_STATUS_LENGTH).value, DurationOf(190));
    EXPECT_EQ(Status(device_, MCI_STATUS_POSITION).value, MsfOf(0));
    // Play with no start plays from the head, which stands in data track 1.
    PlayToTheEnd(Play(device_));
    // Up to where track 4's data begins: its pregap is data too.
    EXPECT_EQ(Heard(), ImageBytes(cue, kMixedStarts[1], kMixedStarts[3] - 15));
}

TEST_F(DiscContentsPlaybackTest, PlayFromADataTrackWithNoAudioAfterIt_FailsAsTheDriveDoes) {
    Open(testing_support::WriteImage(kMixedPlan, ImageSamples::Counting));
    EXPECT_EQ(PlayFrom(kMixedStarts[3]), static_cast<MCIERROR>(MCIERR_HARDWARE));
    EXPECT_EQ(PlayFrom(kMixedStarts[3] - 5), static_cast<MCIERROR>(MCIERR_HARDWARE))
        << "the data track's pregap";
    EXPECT_TRUE(testing_support::RunningPlayers().empty());
    EXPECT_EQ(Status(device_, MCI_STATUS_MODE).value, static_cast<DWORD>(MCI_MODE_STOP));
}

TEST_F(DiscContentsPlaybackTest, AnotherImageInPlaceOfTheStoppedOne_PlaysFromItsOwnStart) {
    const auto sheet = testing_support::WriteSheet({{0, 40, 0}, {0, 60, 0}}, SheetFiles::OneFlac);
    Open(sheet);
    ASSERT_EQ(Seek(device_, MCI_TO, MsfOf(40)), 0u);
    ASSERT_EQ(Status(device_, MCI_STATUS_POSITION).value, MsfOf(40));
    Close(device_);
    device_ = 0;

    // A longer disc under the same name.
    std::filesystem::remove_all(sheet.parent_path());
    testing_support::WriteSheet({{0, 90, 0}, {0, 30, 0}}, SheetFiles::WavePerTrack);
    Open(sheet);
    EXPECT_EQ(Status(device_, MCI_STATUS_POSITION).value, MsfOf(0));
    PlayToTheEnd(Play(device_));
    EXPECT_EQ(Heard(), CountingBytes(0, 120L * kSamplesPerSector));
}

// Changes the working folder for the life of the object.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::filesystem::path& folder)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

TEST_F(DiscContentsPlaybackTest, TocWithRelativeNamesGivenByARelativePath_Plays) {
    const auto cue = testing_support::WriteImage({{0, 40, 0}, {0, 50, 0}}, ImageSamples::Counting);
    // As cdrdao writes it: the data file named relative to the .toc.
    std::ofstream(cue.parent_path() / "disc.toc")
        << "CD_DA\n\nTRACK AUDIO\nFILE \"disc.bin\" 0 00:00:40\n\n"
           "TRACK AUDIO\nFILE \"disc.bin\" 00:00:40 00:00:50\n";
    const WorkingFolder home(testing_support::TestHome());
    Open("image/disc.toc");
    EXPECT_EQ(Status(device_, MCI_STATUS_NUMBER_OF_TRACKS).value, 2u);
    PlayToTheEnd(PlayFrom(0));
    EXPECT_EQ(Heard(), ImageBytes(cue, 0, 90));
}

}  // namespace
