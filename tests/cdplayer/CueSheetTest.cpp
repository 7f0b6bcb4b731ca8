// Cue sheets with their own files read as discs: where the tracks start, how
// the files' samples follow one another, and what is refused.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>

#include "cdplayer/sheet/CueSheet.h"
#include "cdplayer/sheet/SheetSamples.h"
#include "support/DiscImage.h"
#include "support/TempHome.h"

namespace {

using cdplayer::kSamplesPerFrame;
using testing_support::SheetFiles;
using testing_support::TrackPlan;

// Keeps the disc's order, so one comparison with a list checks the number of tracks as well as
// where each one starts.
std::vector<int> Starts(const cdplayer::SheetDisc& disc) {
    std::vector<int> starts;
    for (const auto& track : disc.tracks) starts.push_back(track.start);
    return starts;
}

// Replaces the sheet that WriteSheet wrote with another over the same files.
std::filesystem::path Rewrite(const std::filesystem::path& sheet, const std::string& text) {
    // The unnamed stream empties the old file, writes the text and closes at the end of this
    // statement, so the whole sheet is on disk before the caller has it read.
    std::ofstream(sheet) << text;
    return sheet;
}

// The WAVE files of a 40 and a 45 frame track under a sheet of the test's own.
std::filesystem::path TwoWavesUnder(const std::string& text) {
    // The test's text must name track1.wav and track2.wav, the files that WriteSheet leaves beside
    // the sheet. Together they hold 40 + 45 = 85 frames.
    return Rewrite(testing_support::WriteSheet({{0, 40, 0}, {0, 45, 0}}, SheetFiles::WavePerTrack),
                   text);
}

// The first number of a plan is its pregap in frames and the second its own length. The disc is
// then 40 + 30 + 45 + 20 = 135 frames long, and its tracks start at 0, 40 + 30 = 70 and 70 + 45 =
// 115.
const std::vector<TrackPlan> kPlan = {{0, 40, 0}, {30, 45, 0}, {0, 20, 0}};

TEST(CueSheetTest, WavePerTrack_TracksStartAtIndexOneWithPregapsInTheTrackBefore) {
    const auto sheet = testing_support::WriteSheet(kPlan, SheetFiles::WavePerTrack);
    const cdplayer::SheetDisc disc = cdplayer::ReadCueSheet(sheet);
    EXPECT_EQ(Starts(disc), testing_support::TrackStarts(kPlan));
    EXPECT_EQ(disc.leadOut, 135);
    // ReadCueSheet returns a disc even when its table is impossible and tells why in tableProblem,
    // so an empty text has to be checked apart from the numbers.
    EXPECT_TRUE(disc.tableProblem.empty()) << disc.tableProblem;
}

// The same plan as for the WAVE files must give the same table here, though now one file holds all
// the tracks and the positions come from the sheet's indexes instead of the files' lengths.
TEST(CueSheetTest, OneFlac_TracksStartWhereTheSheetSays) {
    const auto sheet = testing_support::WriteSheet(kPlan, SheetFiles::OneFlac);
    const cdplayer::SheetDisc disc = cdplayer::ReadCueSheet(sheet);
    EXPECT_EQ(Starts(disc), testing_support::TrackStarts(kPlan));
    EXPECT_EQ(disc.leadOut, 135);
}

TEST(CueSheetTest, FilesJoinWithoutAGapEvenInsideAFrame) {
    // The last argument adds samples that do not fill a frame, which makes 100 more than 135
    // frames in all. The lead-out counts frames, so it rounds up to 136.
    const auto sheet = testing_support::WriteSheet(kPlan, SheetFiles::WavePerTrack, 100);
    cdplayer::SheetSamples samples(cdplayer::ReadCueSheet(sheet));
    const long total = 135L * kSamplesPerFrame + 100;
    EXPECT_EQ(samples.Disc().leadOut, 136) << "the last short frame is the disc's";
    // A sample takes four bytes, two for each of the two channels. The buffer ends with the files'
    // last real sample, so what fills up the last frame is not compared.
    std::vector<std::uint8_t> out(static_cast<size_t>(total) * 4);
    ASSERT_TRUE(samples.Read(0, total, out.data()));
    EXPECT_EQ(out, testing_support::CountingBytes(0, total));
    // Read again from inside the second file: the files are found by position.
    const long from = 50L * kSamplesPerFrame + 7;
    std::vector<std::uint8_t> part(static_cast<size_t>(total - from) * 4);
    ASSERT_TRUE(samples.Read(from, total - from, part.data()));
    EXPECT_EQ(part, testing_support::CountingBytes(from, total));
}

// Track 2 has its INDEX 00 at frame 30 of the first file and its INDEX 01 at the start of the
// second. Frames 30 to 39 therefore still count as track 1, and track 2 starts at 40, the first
// file's full length.
TEST(CueSheetTest, PregapKeptAtTheEndOfTheFileBefore_BelongsToTheTrackBefore) {
    const auto sheet = TwoWavesUnder(
        "FILE \"track1.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
        "  TRACK 02 AUDIO\n    INDEX 00 00:00:30\n"
        "FILE \"track2.wav\" WAVE\n    INDEX 01 00:00:00\n");
    const cdplayer::SheetDisc disc = cdplayer::ReadCueSheet(sheet);
    EXPECT_EQ(Starts(disc), (std::vector<int>{0, 40}));
    EXPECT_EQ(disc.leadOut, 85);
}

// The ten frames of PREGAP are in neither file, so they lengthen the disc: track 2 starts at 40 +
// 10 = 50 and the lead-out is 50 + 45 = 95.
TEST(CueSheetTest, PregapCommand_IsSilencePutBeforeTheTrack) {
    const auto sheet = TwoWavesUnder(
        "FILE \"track1.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
        "FILE \"track2.wav\" WAVE\n  TRACK 02 AUDIO\n    PREGAP 00:00:10\n"
        "    INDEX 01 00:00:00\n");
    cdplayer::SheetSamples samples(cdplayer::ReadCueSheet(sheet));
    EXPECT_EQ(Starts(samples.Disc()), (std::vector<int>{0, 50}));
    EXPECT_EQ(samples.Disc().leadOut, 95);
    std::vector<std::uint8_t> out(12 * kSamplesPerFrame * 4);
    // Twelve frames from 39 on take in both edges of the silence: frame 39 is the last of the
    // first file, 40 to 49 are the pregap, and 50 is the first of the second file.
    ASSERT_TRUE(samples.Read(39L * kSamplesPerFrame, 12 * kSamplesPerFrame, out.data()));
    const auto last =
        testing_support::CountingBytes(39L * kSamplesPerFrame, 40L * kSamplesPerFrame);
    // The counting bytes run through the files and not through the disc, so the sound at disc
    // frame 50 is the files' frame 40.
    const auto first =
        testing_support::CountingBytes(40L * kSamplesPerFrame, 41L * kSamplesPerFrame);
    EXPECT_TRUE(std::equal(last.begin(), last.end(), out.begin()));
    // What lies between the two frames of sound is exactly the ten frames of pregap, and every
    // byte of it has to be zero.
    EXPECT_TRUE(std::all_of(out.begin() + static_cast<long>(last.size()),
                            out.end() - static_cast<long>(first.size()),
                            [](std::uint8_t b) { return b == 0; }));
    EXPECT_TRUE(
        std::equal(first.begin(), first.end(), out.end() - static_cast<long>(first.size())));
}

// The fourth value of the last plan makes it a data track. Its pregap begins at 40 + 45 = 85,
// which is dataStart, and its INDEX 01 comes ten frames later at 95. The lead-out is 95 + 30 =
// 125.
TEST(CueSheetTest, DataTrackInABin_IsMarkedWithWhereItsDataBegins) {
    const auto sheet = testing_support::WriteImage({{0, 40, 0}, {0, 45, 0}, {10, 30, 0, true}});
    const cdplayer::SheetDisc disc = cdplayer::ReadCueSheet(sheet);
    // Stops the test when a track is missing, since the lines below index the list without a check
    // of their own.
    ASSERT_EQ(disc.tracks.size(), 3u);
    EXPECT_TRUE(disc.tracks[1].audio);
    EXPECT_FALSE(disc.tracks[2].audio);
    EXPECT_EQ(disc.tracks[2].start, 95);
    EXPECT_EQ(disc.tracks[2].dataStart, 85);
    EXPECT_EQ(disc.leadOut, 125);
}

// The sound begins 40 * 2048 = 81920 bytes into the file. Taking every sector for 2352 bytes would
// look for it at 94080, 12160 bytes too late, so the offset has to add up the sector sizes of the
// tracks before.
TEST(CueSheetTest, AudioAfterACookedDataTrack_IsReadFromWhereItsBytesBegin) {
    // A data track of 2048-byte sectors, then audio sectors of 2352 bytes.
    const auto folder = testing_support::TestHome() / "image";
    std::filesystem::create_directories(folder);
    {
        // The inner block closes the stream, and so writes out its buffer, before the sheet is
        // read; otherwise the file could still be too short and the lead-out wrong.
        std::ofstream bin(folder / "game.bin", std::ios::binary);
        // The data is not zero, so the silence expected at the end of the test cannot simply have
        // been copied from the file.
        const std::vector<char> data(40 * 2048, '\x5A');
        bin.write(data.data(), static_cast<std::streamsize>(data.size()));
        // The count starts at frame 40, where the sound lies on the disc, so the expected bytes
        // can be named by disc position although the file holds no sound before them.
        const auto audio =
            testing_support::CountingBytes(40L * kSamplesPerFrame, 90L * kSamplesPerFrame);
        bin.write(reinterpret_cast<const char*>(audio.data()),
                  static_cast<std::streamsize>(audio.size()));
    }
    const auto sheet = Rewrite(folder / "game.cue",
                               "FILE \"game.bin\" BINARY\n  TRACK 01 MODE1/2048\n"
                               "    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 01 00:00:40\n");
    cdplayer::SheetSamples samples(cdplayer::ReadCueSheet(sheet));
    EXPECT_EQ(Starts(samples.Disc()), (std::vector<int>{0, 40}));
    EXPECT_EQ(samples.Disc().leadOut, 90);
    std::vector<std::uint8_t> out(50 * kSamplesPerFrame * 4);
    ASSERT_TRUE(samples.Read(40L * kSamplesPerFrame, 50 * kSamplesPerFrame, out.data()));
    EXPECT_EQ(out, testing_support::CountingBytes(40L * kSamplesPerFrame, 90L * kSamplesPerFrame));
    // Filled with ones so that a Read which succeeds without writing to the buffer would not pass
    // as silence.
    std::vector<std::uint8_t> data(kSamplesPerFrame * 4, 1);
    ASSERT_TRUE(samples.Read(0, kSamplesPerFrame, data.data()));
    EXPECT_TRUE(std::all_of(data.begin(), data.end(), [](std::uint8_t b) { return b == 0; }))
        << "data reads as silence";
}

// One sheet that ReadCueSheet must turn down by throwing SheetError, with the part of the message
// that does not depend on the test's folder.
struct Refusal {
    // Becomes the end of the test's name, so it must be unique in its list and made of letters and
    // digits.
    const char* name;
    const char* sheet;
    const char* says;  // what the message holds after the file's path
};

class CueSheetRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(CueSheetRefusalTest, IsRefusedNamingTheFileAndWhy) {
    const auto folder = testing_support::TestHome() / "image";
    std::filesystem::create_directories(folder);
    testing_support::WriteSheet({{0, 150, 0}}, SheetFiles::WavePerTrack);
    std::ofstream(folder / "notes.txt") << "not a sound file\n";
    std::ofstream(folder / "NOTES.TXT") << "not a sound file either\n";
    ASSERT_EQ(mkfifo((folder / "fifo.wav").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "folder.bin");
    const auto sheet = Rewrite(folder / "bad.cue", GetParam().sheet);
    testing::internal::CaptureStderr();
    try {
        cdplayer::ReadCueSheet(sheet);
        ADD_FAILURE() << "the sheet was read";
    } catch (const cdplayer::SheetError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find(GetParam().says), std::string::npos) << text;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the message says it all";
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, CueSheetRefusalTest,
    ::testing::Values(
        Refusal{"MissingFile", "FILE \"gone.flac\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n",
                "gone.flac\" that the cue sheet names cannot be read: No such file or directory"},
        Refusal{"NotASoundFile",
                "FILE \"notes.txt\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n",
                "notes.txt\" that the cue sheet names cannot be read: Format not recognised"},
        Refusal{"MissingBinary",
                "FILE \"gone.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n",
                "gone.bin\" that the cue sheet names cannot be read: No such file or directory"},
        Refusal{"FifoSoundFile",
                "FILE \"fifo.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n",
                "fifo.wav\" that the cue sheet names cannot be read: it is a FIFO, not a regular "
                "file"},
        Refusal{"FolderAsBinary",
                "FILE \"folder.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n",
                "folder.bin\" that the cue sheet names cannot be read: it is a folder, not a "
                "regular file"},
        Refusal{"NoTracks", "REM nothing here\n", "bad.cue\" cannot be read: it lists no tracks"},
        // libcue prints "bad character" and "syntax error" lines of its own.
        Refusal{"LineNotUnderstood", "REM nothing here\nFOO bar\n",
                "bad.cue\" cannot be read: line 2 is not understood: FOO bar"},
        Refusal{"NameOfTwoFilesButForCase",
                "FILE \"Notes.Txt\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n",
                "Notes.Txt\" that the cue sheet names matches more than one file: \""}),
    [](const auto& info) { return std::string(info.param.name); });

// One channel at 22050 Hz differs from CD audio in both respects, and the message has to give
// both. It is compared whole, so the file's full path is checked too.
TEST(CueSheetTest, SoundThatIsNotCdAudio_IsRefusedSayingWhatItIs) {
    const auto folder = testing_support::TestHome() / "image";
    std::filesystem::create_directories(folder);
    const auto wave = folder / "mono.wav";
    testing_support::WriteSilentWave(wave, 22050, 1, 22050);
    const auto sheet = Rewrite(folder / "mono.cue",
                               "FILE \"mono.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    try {
        cdplayer::ReadCueSheet(sheet);
        FAIL() << "the sheet was read";
    } catch (const cdplayer::SheetError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "The file \"" + wave.string() +
                      "\" is not CD audio: it has 1 channels at 22050 Hz, not 2 at 44100 Hz");
    }
}

// A sheet that can be read but whose tracks cannot be right. Unlike a Refusal it gives no
// exception: the disc comes back with the reason in tableProblem.
struct BadTable {
    const char* name;
    const char* sheet;
    const char* problem;
};

class CueSheetTableTest : public ::testing::TestWithParam<BadTable> {};

TEST_P(CueSheetTableTest, ImpossibleTable_IsReadWithItsProblem) {
    // Both wave files exist, but these sheets name only the first, so 40 frames is the length
    // their indexes are held against.
    const auto sheet = TwoWavesUnder(GetParam().sheet);
    const std::string problem = cdplayer::ReadCueSheet(sheet).tableProblem;
    EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
}

// In IndexPastTheFile the index 00:01:00 is one second, or 75 frames, while track1.wav ends at 40.
// The slash that closes the expected text checks that the problem gives the file's full path. In
// IndexZeroOnly frame 20 does lie in the file, so the missing INDEX 01 is the only problem.
INSTANTIATE_TEST_SUITE_P(
    Sheets, CueSheetTableTest,
    ::testing::Values(BadTable{"IndexZeroOnly",
                               "FILE \"track1.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                               "  TRACK 02 AUDIO\n    INDEX 00 00:00:20\n",
                               "track 2 has no INDEX 01"},
                      BadTable{"IndexPastTheFile",
                               "FILE \"track1.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                               "  TRACK 02 AUDIO\n    INDEX 01 00:01:00\n",
                               "INDEX 01 of track 2 lies past the end of \"/"}),
    [](const auto& info) { return std::string(info.param.name); });

enum class Rip { WavePerTrack, OneFlac, OneBin };

// A sheet as users' tools write it, over the files of a 40 and a 45 frame track.
struct UsersSheet {
    const char* name;
    Rip files;
    // Both names are relative to the sheet's folder, old name first; folders that the new name
    // needs are made on the way.
    std::vector<std::pair<std::string, std::string>> moves;  // files moved before reading
    std::string sheet;    // with the line that users' tools write
    const char* players;  // what users' players do with it
    std::string log;      // what is said on stderr, @ for the folder; empty: nothing
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// UsersSheet. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const UsersSheet& param, std::ostream* out) { *out << param.name; }

class CueSheetAsPlayersReadTest : public ::testing::TestWithParam<UsersSheet> {};

// Every case has the same sound in its files, so however the sheet is written the tracks must
// start at 0 and 40 and the disc end at 85. The cases differ in the files' names and layout and in
// what is said on stderr.
TEST_P(CueSheetAsPlayersReadTest, IsReadToTheSameTable) {
    const UsersSheet& c = GetParam();
    const std::vector<TrackPlan> plan = {{0, 40, 0}, {0, 45, 0}};
    const auto written = c.files == Rip::OneBin ? testing_support::WriteImage(plan)
                         : c.files == Rip::OneFlac
                             ? testing_support::WriteSheet(plan, SheetFiles::OneFlac)
                             : testing_support::WriteSheet(plan, SheetFiles::WavePerTrack);
    const auto folder = written.parent_path();
    for (const auto& [from, to] : c.moves) {
        // Renaming does not make folders, so "Audio/CD 1/track2.wav" needs both levels made first.
        // For a plain name this is the sheet's own folder, which is already there and stays as it
        // is.
        std::filesystem::create_directories((folder / to).parent_path());
        std::filesystem::rename(folder / from, folder / to);
    }
    const auto sheet = Rewrite(folder / "album.cue", c.sheet);
    // The sheet written along with the files is removed, so that album.cue is the one beside them
    // when the files are looked up.
    std::filesystem::remove(written);

    testing::internal::CaptureStderr();
    // The result and the refusal are kept until the capture has ended, because the ASSERT below
    // returns from the test when it fails and would leave stderr captured.
    std::optional<cdplayer::SheetDisc> disc;
    std::string refusal;
    try {
        disc = cdplayer::ReadCueSheet(sheet);
    } catch (const cdplayer::SheetError& error) {
        refusal = error.what();
    }
    const std::string log = testing::internal::GetCapturedStderr();

    ASSERT_TRUE(disc) << refusal;
    EXPECT_EQ(Starts(*disc), (std::vector<int>{0, 40}));
    EXPECT_EQ(disc->leadOut, 85);
    if (c.log.empty()) {
        EXPECT_EQ(log, "");
    } else {
        std::string expected = c.log;
        // Looks from the beginning again after each replacement, because the folder's path is
        // longer than the mark and moves the rest. The texts of the renamed rips hold two marks.
        for (auto at = expected.find('@'); at != std::string::npos; at = expected.find('@'))
            expected.replace(at, 1, folder.string());
        // Compared whole, so exactly one line with this prefix may be written, and nothing from
        // the parsing library beside it.
        EXPECT_EQ(log, "Spindo: " + expected + "\n");
    }
}

// Ends in a line break, which NoLineEndAfterTheLastLine cuts off by taking one character less.
const std::string kTwoWaves =
    "FILE \"track1.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
    "FILE \"track2.wav\" WAVE\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n";

INSTANTIATE_TEST_SUITE_P(
    Sheets, CueSheetAsPlayersReadTest,
    ::testing::Values(
        UsersSheet{"NoLineEndAfterTheLastLine",
                   Rip::WavePerTrack,
                   {},
                   kTwoWaves.substr(0, kTwoWaves.size() - 1),
                   "read it",
                   ""},
        UsersSheet{"LowerCaseKeywords",
                   Rip::WavePerTrack,
                   {},
                   "file \"track1.wav\" wave\n  track 01 audio\n    index 01 00:00:00\n"
                   "File \"track2.wav\" Wave\n  Track 02 Audio\n    Index 01 00:00:00\n",
                   "read it",
                   ""},
        UsersSheet{
            "ByteOrderMark", Rip::WavePerTrack, {}, "\xEF\xBB\xBF" + kTwoWaves, "read it", ""},
        UsersSheet{"NamesInAnotherCase",
                   Rip::WavePerTrack,
                   {},
                   "FILE \"TRACK1.WAV\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                   "FILE \"Track2.Wav\" WAVE\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n",
                   "open the file whose name differs only in case",
                   ""},
        UsersSheet{"WindowsFolderSeparators",
                   Rip::WavePerTrack,
                   {{"track1.wav", "Audio/track1.wav"}, {"track2.wav", "Audio/CD 1/track2.wav"}},
                   "FILE \"Audio\\track1.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                   "FILE \"audio\\cd 1\\Track2.wav\" WAVE\n  TRACK 02 AUDIO\n"
                   "    INDEX 01 00:00:00\n",
                   "open the file in the folder",
                   ""},
        UsersSheet{"RenamedBinRip",
                   Rip::OneBin,
                   {{"disc.bin", "album.bin"}},
                   "FILE \"CDImage.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                   "  TRACK 02 AUDIO\n    INDEX 01 00:00:40\n",
                   "open the BIN named like the sheet",
                   "the cue sheet \"@/album.cue\" names \"CDImage.bin\", which is missing; "
                   "playing \"@/album.bin\""},
        UsersSheet{"RenamedFlacRip",
                   Rip::OneFlac,
                   {{"disc.flac", "album.flac"}},
                   "FILE \"Range.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                   "  TRACK 02 AUDIO\n    INDEX 01 00:00:40\n",
                   "open the sound file named like the sheet",
                   "the cue sheet \"@/album.cue\" names \"Range.wav\", which is missing; "
                   "playing \"@/album.flac\""},
        UsersSheet{"LineNotUnderstood",
                   Rip::WavePerTrack,
                   {},
                   "FILE \"track1.wav\" WAVE\n  TRACK 01 AUDIO\n  FOO bar\n"
                   "    INDEX 01 00:00:00\n"
                   "FILE \"track2.wav\" WAVE\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n",
                   "pass over the line",
                   "in the cue sheet \"@/album.cue\", line 3 is not understood: FOO bar; "
                   "the rest is read"}),
    [](const auto& info) { return std::string(info.param.name); });

// The sheet names two files: a missing one is not taken for a renamed rip.
TEST(CueSheetTest, OneMissingFileOfSeveral_IsRefusedNamingIt) {
    const auto written =
        testing_support::WriteSheet({{0, 40, 0}, {0, 45, 0}}, SheetFiles::WavePerTrack);
    const auto folder = written.parent_path();
    // Puts a readable file named like the sheet in the folder, the very one that would be played
    // if the sheet named a single file. Only the second FILE line keeps it from being taken.
    std::filesystem::copy_file(folder / "track2.wav", folder / "album.wav");
    const auto sheet = Rewrite(folder / "album.cue",
                               "FILE \"track1.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                               "FILE \"gone.wav\" WAVE\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n");
    try {
        cdplayer::ReadCueSheet(sheet);
        FAIL() << "the sheet was read";
    } catch (const cdplayer::SheetError& error) {
        // The whole message is compared, so it must name gone.wav and neither the file that was
        // found nor album.wav.
        EXPECT_EQ(std::string(error.what()),
                  "The file \"" + (folder / "gone.wav").string() +
                      "\" that the cue sheet names cannot be read: No such file or directory");
    }
}

}  // namespace
