#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>

#include "platform/drives/SimulatedDisc.h"
#include "platform/text/TextEncoding.h"

namespace {

using platform::DriveMode;
using platform::ParseSimulatedDisc;
using platform::SimulatedDisc;

struct BadFile {
    std::string text;
    std::string says;  // part of the error message
};

// Lists the starts 0, 100 and so on up to 9900, which is 100 tracks, one more than allowed. The
// starts increase and the lead-out lies after them, so the count is the only fault to report.
std::string HundredTracks() {
    std::string text = "tracks=0";
    for (int track = 1; track < 100; ++track) text += "," + std::to_string(track * 100);
    return text + "\nleadout=20000\n";
}

TEST(SimulatedDisc, ParseRejectsEachFaultSayingWhereAndWhy) {
    const std::string hundred = HundredTracks();
    const BadFile cases[] = {
        {"tracks=0,100\nleadout=200\nbogus\n", "line 3: \"bogus\" is not key=value"},
        {"# drive\ncolour=red\n", "line 2: unknown key \"colour\""},
        {"tracks=0\nleadout=100\ntracks=5\n", "line 3: \"tracks\" is given twice"},
        {"tracks=0,abc\nleadout=900\n", "line 1: tracks has \"abc\""},
        {"tracks=0\nleadout=100\nposition=-5\n", "line 3: position has \"-5\""},
        {"tracks=0\nleadout=450001\n", "line 2: leadout has \"450001\""},
        {"tracks=100,50\nleadout=900\n", "line 1: tracks must start in increasing order"},
        {hundred, "line 1: tracks lists more than 99 tracks"},
        {"tracks=0,100\n", "leadout is missing"},
        {"tracks=0,100\nleadout=100\n", "line 2: leadout must come after the last track's start"},
        {"tracks=0\nleadout=100\ndoor=ajar\n", "line 3: door cannot be \"ajar\""},
        {"tracks=0\nleadout=100\ndoor=open\nmode=stopped\n",
         "line 4: mode must be open exactly when the door is open"},
        {"mode=playing\n", "line 1: mode needs a disc"},
        {"tracks=10\nleadout=100\nposition=5\n", "line 3: position lies outside the disc"},
        {"tracks=0\nleadout=100\nmode=playing\n", "recorded_at_ms is needed while playing"},
        {"tracks=0\nleadout=100\nmode=paused\nposition=50\nplay_to=40\n",
         "line 5: play_to lies before the position"},
        {"tracks=0\nleadout=100\ncan_eject=maybe\n", "line 3: can_eject cannot be \"maybe\""},
        {"tracks=0,100\nleadout=200\ntrack_titles=A|B|C\n",
         "line 3: track_titles names more tracks than the disc has"},
        {"tracks=0\nleadout=100\ntrack_performers=|X\n",
         "line 3: track_performers names more tracks than the disc has"},
        // Bytes that are no text, or control characters, are shown escaped.
        {"\xD8\xED\xB3\x01\x7F=1\n", "line 1: unknown key \"\\xD8\\xED\\xB3\\x01\\x7F\"\n"},
        {"# sp\xC3\xA4"
         "ter\nZa\xC5\xBC\xC3\xB3\x1B[2J\n",
         "line 2: \"Za\xC5\xBC\xC3\xB3\\x1B[2J\" is not key=value"},
        {std::string("tracks=0\nleadout=100\ndoor=\0\xC2\x85\n", 30),
         "line 3: door cannot be \"\\x00\\xC2\\x85\""},
        {std::string(100, 'a') + "\n", "line 1: \"" + std::string(40, 'a') + "...\" is not"},
    };
    for (const BadFile& bad : cases) {
        try {
            ParseSimulatedDisc(bad.text);
            ADD_FAILURE() << "parsed: " << bad.text;
        } catch (const platform::SimulatedDiscError& error) {
            EXPECT_NE((std::string(error.what()) + "\n").find(bad.says), std::string::npos)
                << "message: " << error.what() << "\nexpected: " << bad.says;
        }
    }
}

// A state file of random bytes: whatever the fault, the message is text that
// a box can show, and says where.
TEST(SimulatedDisc, ParseOfRandomBytesSaysWhereInPrintableText) {
    // The fixed seed gives the same 50 files on every run, so a failure can be repeated.
    std::mt19937 random(27);
    for (int file = 0; file < 50; ++file) {
        std::string text(4096, '\0');
        for (char& c : text) c = static_cast<char>(random());
        try {
            ParseSimulatedDisc(text);
            ADD_FAILURE() << "parsed random bytes";
        } catch (const platform::SimulatedDiscError& error) {
            const std::string message = error.what();
            // A fault either belongs to a line or is a required key that never came, and these are
            // the two forms allowed here.
            EXPECT_TRUE(message.starts_with("line ") || message.ends_with("is missing")) << message;
            for (char c : message) {
                // char may be signed, and a byte from 0x80 up would then be negative and fail the
                // comparison. Such bytes are allowed here as parts of UTF-8 characters, which the
                // whole-message check below covers.
                const auto byte = static_cast<unsigned char>(c);
                EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << message;
            }
            EXPECT_TRUE(platform::IsValidUtf8(message)) << message;
            // Random text can hold very long lines, so this bound holds only if the quoted part is
            // cut.
            EXPECT_LT(message.size(), 256u) << message;
        }
    }
}

TEST(SimulatedDisc, ParseFillsDefaultsAroundTracksAndLeadOut) {
    // Indented comments, blank lines and blanks around the equals sign and the commas must not
    // change the values.
    const SimulatedDisc disc =
        ParseSimulatedDisc("  # a disc\n\n tracks = 150 , 900 \nleadout=3000\n");
    EXPECT_EQ(disc.trackStarts, (std::vector<int>{150, 900}));
    EXPECT_EQ(disc.leadOut, 3000);
    EXPECT_FALSE(disc.doorOpen);
    EXPECT_EQ(disc.mode, DriveMode::Stopped);
    // With no position given the disc stands at its first track, here 150 and not 0, and with no
    // play_to it would play to the lead-out.
    EXPECT_EQ(disc.position, 150);
    EXPECT_EQ(disc.playTo, 3000);
    EXPECT_TRUE(disc.canEject);
}

TEST(SimulatedDisc, ParseAcceptsADriveWithoutDisc) {
    // An empty track list means no disc, so the lead-out may be left out here, while
    // "tracks=0,100" without one is refused.
    const SimulatedDisc disc = ParseSimulatedDisc("tracks=\nmode=not_ready\n");
    EXPECT_TRUE(disc.trackStarts.empty());
    EXPECT_EQ(disc.mode, DriveMode::NotReady);
}

// The three states cover a full one, one with the door open and one with no disc. The open state
// sets doorOpen and the mode together, because the parser refuses one without the other.
TEST(SimulatedDisc, FormatParsesBackToTheSameState) {
    SimulatedDisc playing = platform::NewSimulatedDisc(1700000000123);
    playing.mode = DriveMode::Playing;
    playing.position = 20000;
    playing.playTo = 30000;
    playing.canEject = false;
    playing.text.album = {"Sampler", "The Testers"};
    // Tracks 2 and 4 each have only a title or only a performer, and tracks 1 and 3 have neither.
    // Titles and performers are written as lists by position, so the gaps must be kept or a text
    // would move to another track.
    playing.text.tracks[2] = {"Second", ""};
    playing.text.tracks[4] = {"", "Guest"};
    SimulatedDisc open = platform::NewSimulatedDisc(5);
    open.doorOpen = true;
    open.mode = DriveMode::Open;
    SimulatedDisc empty;
    empty.mode = DriveMode::NotReady;

    for (const SimulatedDisc& disc : {playing, open, empty})
        EXPECT_EQ(ParseSimulatedDisc(platform::FormatSimulatedDisc(disc)), disc)
            << platform::FormatSimulatedDisc(disc);
}

TEST(SimulatedDisc, CdTextGivesTheAlbumAndEachTrackItsOwnEntry) {
    // Entries go to tracks by place: "One||Three" names tracks 1 and 3, and "|Guest" names a
    // performer for track 2. A list may be shorter than the disc's track count, and blanks at the
    // ends of the album title are dropped.
    const SimulatedDisc disc = ParseSimulatedDisc(
        "tracks=0,100,200\nleadout=300\ndisc_title= Caf\u00e9 Songs \ndisc_performer=Band\n"
        "track_titles=One||Three\ntrack_performers=|Guest\n");
    EXPECT_EQ(disc.text.album, (platform::CdTextEntry{"Caf\u00e9 Songs", "Band"}));
    const std::map<int, platform::CdTextEntry> tracks{
        {1, {"One", ""}}, {2, {"", "Guest"}}, {3, {"Three", ""}}};
    EXPECT_EQ(disc.text.tracks, tracks);
}

TEST(SimulatedDisc, WithoutCdTextTheDiscHasNone) {
    EXPECT_EQ(ParseSimulatedDisc("tracks=0,100\nleadout=300\n").text, platform::DiscText{});
    // A disc without text writes no title keys at all, not empty ones.
    EXPECT_EQ(platform::FormatSimulatedDisc(platform::NewSimulatedDisc(5)).find("title"),
              std::string::npos);
}

TEST(SimulatedDisc, NewDiscHasSeveralTracksOfDifferentLengthsClosedAndStoppedAtStart) {
    const SimulatedDisc disc = platform::NewSimulatedDisc(42);
    ASSERT_GE(disc.trackStarts.size(), 5u);
    std::set<int> lengths;
    for (size_t i = 0; i < disc.trackStarts.size(); ++i) {
        // The last track has no next start, so its length runs to the lead-out.
        const int end = i + 1 < disc.trackStarts.size() ? disc.trackStarts[i + 1] : disc.leadOut;
        lengths.insert(end - disc.trackStarts[i]);
    }
    // The set drops repeated lengths, so equal sizes mean that no two tracks are the same length.
    EXPECT_EQ(lengths.size(), disc.trackStarts.size());
    EXPECT_FALSE(disc.doorOpen);
    EXPECT_EQ(disc.mode, DriveMode::Stopped);
    EXPECT_EQ(disc.position, disc.trackStarts.front());
    EXPECT_EQ(disc.playTo, disc.leadOut);
}

TEST(SimulatedDisc, PlayingAdvancesSeventyFiveFramesASecondUntilPlayTo) {
    SimulatedDisc disc = platform::NewSimulatedDisc(10'000);
    disc.mode = DriveMode::Playing;
    disc.position = 1000;
    disc.playTo = 1300;

    // Two seconds at 75 frames are 150 frames, so 1000 becomes 1150. The recorded time moves along
    // with the position; otherwise the next call would count the same two seconds again.
    const SimulatedDisc later = platform::AdvanceSimulatedDisc(disc, 12'000);
    EXPECT_EQ(later.mode, DriveMode::Playing);
    EXPECT_EQ(later.position, 1150);
    EXPECT_EQ(later.recordedAtMs, 12'000);

    // Starts again from the unchanged disc, not from later. Five seconds would be 375 frames and
    // reach 1375, so the position is held at playTo, 1300, and the mode becomes Stopped.
    const SimulatedDisc done = platform::AdvanceSimulatedDisc(disc, 15'000);
    EXPECT_EQ(done.mode, DriveMode::Stopped);
    EXPECT_EQ(done.position, 1300);
}

TEST(SimulatedDisc, PausedAndStoppedDrivesDoNotMove) {
    SimulatedDisc disc = platform::NewSimulatedDisc(0);
    disc.position = 700;
    // A minute passes in both modes, which would be 4500 frames if the drive were playing.
    for (DriveMode mode : {DriveMode::Paused, DriveMode::Stopped}) {
        disc.mode = mode;
        EXPECT_EQ(platform::AdvanceSimulatedDisc(disc, 60'000).position, 700);
    }
}

}  // namespace
