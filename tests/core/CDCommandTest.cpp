/*
 * Runs CDCommand against simulated CD drives and checks the exact MCI requests it sends, the state
 * the drive ends in and the error text raised when the open fails. A test writes drive state
 * files, points the drive list at them, starts a recorder and only then issues the command, since
 * the recorder must be listening before the first request. The table rows hold just the requests
 * in the middle; OpenExchange and a closing line supply the parts common to all of them. The
 * failure tests expect a single OPEN request and no CLOSE.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CDCommand.h"
#include "platform/mci/MciObserver.h"
#include "platform/vcl/SysUtils.h"
#include "support/MciExchangeRecorder.h"
#include "support/SimulatedDrives.h"
#include "support/TempHome.h"

namespace {

using platform::DriveMode;
using testing_support::TestDisc;
using Lines = std::vector<std::string>;

// The test disc's track starts and end, in frames.
using testing_support::kTestTrackStarts;
// Track n starts at index n - 1 of the array, so kTrack1 comes from element 0.
constexpr int kTrack1 = kTestTrackStarts[0], kTrack2 = kTestTrackStarts[1],
              kTrack3 = kTestTrackStarts[2], kTrack4 = kTestTrackStarts[3],
              kTrack5 = kTestTrackStarts[4], kTrack6 = kTestTrackStarts[5],
              kEnd = testing_support::kTestLeadOut;
// CD audio runs at 75 frames a second, and positions here are counted in frames.
constexpr int kSecond = 75;

// The requests that surround every command at its start. An empty element drops both the ELEMENT
// flag and the element= argument, while "D:" adds both. The failing WHERE is part of the normal
// exchange: the open goes on to set the time format to TMSF, which is why seek and play targets in
// the table read track:minute:second:frame, such as 3:00:00:00.
Lines OpenExchange(const std::string& element) {
    const std::string open =
        element.empty() ? "OPEN WAIT|SHAREABLE|TYPE type=CDAudio"
                        : "OPEN WAIT|SHAREABLE|ELEMENT|TYPE type=CDAudio element=" + element;
    return {open,
            "STATUS WAIT|ITEM LENGTH",
            "GETDEVCAPS WAIT|ITEM CAN_PLAY",
            "GETDEVCAPS WAIT|ITEM CAN_RECORD",
            "GETDEVCAPS WAIT|ITEM CAN_EJECT",
            "GETDEVCAPS WAIT|ITEM HAS_VIDEO",
            "GETDEVCAPS WAIT|ITEM DEVICE_TYPE",
            "WHERE SOURCE -> error 261",
            "SET TIME_FORMAT format=TMSF",
            "STATUS WAIT|ITEM MODE"};
}

// These strings are built at start-up, in the order they are written, and kCases copies them into
// its rows. They have to stay above the table, or the rows would copy strings that are not
// constructed yet.
const std::string kPosition = "STATUS WAIT|ITEM POSITION";
const std::string kLength = "STATUS WAIT|ITEM LENGTH";
const std::string kMode = "STATUS WAIT|ITEM MODE";
const std::string kTimeFormat = "STATUS WAIT|ITEM TIME_FORMAT";
const std::string kTrackCount = "STATUS WAIT|ITEM NUMBER_OF_TRACKS";

// The query for where one track begins. The rows for cdPrevious show it asked first for the
// current track, and for the track before only when that one is the target.
std::string TrackStart(int track) {
    return "STATUS WAIT|TRACK|ITEM POSITION track=" + std::to_string(track);
}

struct ExchangeCase {
    const char* name;
    TCDCommand code;
    char drive;
    std::string state;  // drive d's state before the command
    Lines command;      // the requests between the open exchange and the close
    DriveMode mode;     // drive d's mode afterwards
    int position;       // and its position, give or take a playing drive's progress
};

// cdNext stops at the last track: from track 6 it targets 6 again, not 7. cdPrevious goes back a
// track only within the first 75 frames of the current one: kTrack5 + 74 leads to track 4, kTrack5
// + 75 to the start of track 5, and track 1 has nothing before it, so it stays. Both commands seek
// on a stopped drive and send PLAY FROM on a playing one. The order within a row matters, because
// the whole list is compared: cdNext asks for the mode before the position, cdPrevious after the
// track starts.
const ExchangeCase kCases[] = {
    {"StopOnDefaultDeviceNamesNoElement",
     cdStop,
     0,
     TestDisc("playing", kTrack2 + 500),
     {"STOP WAIT"},
     DriveMode::Stopped,
     kTrack2 + 500},
    {"StopOnLowerCaseDriveNamesUpperCaseElement",
     cdStop,
     'd',
     TestDisc("playing", kTrack2),
     {"STOP WAIT"},
     DriveMode::Stopped,
     kTrack2},
    {"StopOnUpperCaseDriveSendsTheSameRequest",
     cdStop,
     'D',
     TestDisc("playing", kTrack2),
     {"STOP WAIT"},
     DriveMode::Stopped,
     kTrack2},
    {"PlayStartsFromCurrentPosition",
     cdPlay,
     'd',
     TestDisc("stopped", kTrack2 + 500),
     {kPosition, kLength, "PLAY"},
     DriveMode::Playing,
     kTrack2 + 500},
    {"PlayAtEndOfDiscSeeksToStartFirst",
     cdPlay,
     'd',
     TestDisc("stopped", kEnd),
     {kPosition, kLength, "SEEK WAIT|TO_START", "PLAY"},
     DriveMode::Playing,
     kTrack1},
    {"NextWhileStoppedSeeksToNextTrack",
     cdNext,
     'd',
     TestDisc("stopped", kTrack2 + 500),
     {kTimeFormat, kMode, kPosition, kTrackCount, TrackStart(3), "SEEK WAIT|TO to=3:00:00:00"},
     DriveMode::Stopped,
     kTrack3},
    {"NextOnLastTrackStoppedSeeksToItsStart",
     cdNext,
     'd',
     TestDisc("stopped", kTrack6 + 900),
     {kTimeFormat, kMode, kPosition, kTrackCount, TrackStart(6), "SEEK WAIT|TO to=6:00:00:00"},
     DriveMode::Stopped,
     kTrack6},
    {"NextOnLastTrackPlayingPlaysItAgain",
     cdNext,
     'd',
     TestDisc("playing", kTrack6 + 900),
     {kTimeFormat, kMode, kPosition, kTrackCount, TrackStart(6), kPosition, kLength,
      "PLAY FROM from=6:00:00:00"},
     DriveMode::Playing,
     kTrack6},
    {"PreviousInFirstSecondOfTrack1StaysOnTrack1",
     cdPrevious,
     'd',
     TestDisc("stopped", kTrack1 + 30),
     {kTimeFormat, kPosition, TrackStart(1), kMode, "SEEK WAIT|TO to=1:00:00:00"},
     DriveMode::Stopped,
     kTrack1},
    {"PreviousInFirstSecondOfTrack5PlaysTrack4",
     cdPrevious,
     'd',
     TestDisc("playing", kTrack5 + 10),
     {kTimeFormat, kPosition, TrackStart(5), TrackStart(4), kMode, kPosition, kLength,
      "PLAY FROM from=4:00:00:00"},
     DriveMode::Playing,
     kTrack4},
    {"PreviousAtLastFrameOfFirstSecondOfTrack5SeeksTrack4",
     cdPrevious,
     'd',
     TestDisc("stopped", kTrack5 + kSecond - 1),
     {kTimeFormat, kPosition, TrackStart(5), TrackStart(4), kMode, "SEEK WAIT|TO to=4:00:00:00"},
     DriveMode::Stopped,
     kTrack4},
    {"PreviousAfterFirstSecondOfTrack5SeeksTrack5",
     cdPrevious,
     'd',
     TestDisc("stopped", kTrack5 + kSecond),
     {kTimeFormat, kPosition, TrackStart(5), kMode, "SEEK WAIT|TO to=5:00:00:00"},
     DriveMode::Stopped,
     kTrack5},
    {"PreviousLaterInTrack5PlayingPlaysTrack5",
     cdPrevious,
     'd',
     TestDisc("playing", kTrack5 + 20 * kSecond),
     {kTimeFormat, kPosition, TrackStart(5), kMode, kPosition, kLength,
      "PLAY FROM from=5:00:00:00"},
     DriveMode::Playing,
     kTrack5},
    {"PauseWhilePlayingPauses",
     cdPause,
     'd',
     TestDisc("playing", kTrack3),
     {kMode, "PAUSE WAIT"},
     DriveMode::Paused,
     kTrack3},
    {"PauseWhilePausedResumes",
     cdPause,
     'd',
     TestDisc("paused", kTrack3),
     {kMode, "RESUME"},
     DriveMode::Playing,
     kTrack3},
    {"PauseOnStoppedDriveSendsNothingAfterModeQuery",
     cdPause,
     'd',
     TestDisc("stopped", kTrack3),
     {kMode},
     DriveMode::Stopped,
     kTrack3},
    {"ResumeOnPausedDriveResumes",
     cdResume,
     'd',
     TestDisc("paused", kTrack3),
     {"RESUME"},
     DriveMode::Playing,
     kTrack3},
    {"ResumeRejectedPlaysFromCurrentPosition",
     cdResume,
     'd',
     TestDisc("stopped", kTrack3),
     {"RESUME -> error 302", kPosition, kLength, "PLAY"},
     DriveMode::Playing,
     kTrack3},
    {"EjectOpensTheDoor",
     cdEject,
     'd',
     TestDisc("stopped", kTrack3),
     {"SET WAIT|DOOR_OPEN"},
     DriveMode::Open,
     0},
    {"EjectWithoutCapabilitySendsNothing",
     cdEject,
     'd',
     TestDisc("stopped", kTrack3, "can_eject=no\n"),
     {},
     DriveMode::Stopped,
     kTrack3},
    {"CodeSevenOpensAndClosesOnly",
     7,
     'd',
     TestDisc("playing", kTrack3),
     {},
     DriveMode::Playing,
     kTrack3},
};

// Found by googletest through argument-dependent lookup, so a failing row is shown by its name
// instead of a dump of its bytes.
void PrintTo(const ExchangeCase& row, std::ostream* out) { *out << row.name; }

class CDCommandExchange : public testing_support::DriveTest,
                          public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(CDCommandExchange, SendsExactlyTheTableExchange) {
    const ExchangeCase& row = GetParam();
    const auto drive =
        testing_support::WriteStateFile("d.state", testing_support::RecordedNow(row.state));
    // A second drive that no row addresses, there to show that a command reaches only the drive it
    // names.
    testing_support::WriteStateFile("e.state", TestDisc("stopped", kTrack1));
    testing_support::SetDrives("d=sim:" + drive.string() +
                               ",e=sim:" + (testing_support::TestHome() / "e.state").string());

    testing_support::MciExchangeRecorder recorder;
    CDCommand(row.code, row.drive);

    // Rows with 'd' and 'D' both expect "D:", so the letter's case must not change the request.
    Lines expected = OpenExchange(row.drive == 0 ? "" : "D:");
    expected.insert(expected.end(), row.command.begin(), row.command.end());
    expected.push_back("CLOSE WAIT");
    EXPECT_EQ(recorder.lines, expected);
    // Has to be fatal, as front() on an empty vector is undefined.
    ASSERT_FALSE(recorder.devices.empty());
    // OPEN goes out before a device has been assigned, hence id 0; each later request must carry
    // the one id that the open produced.
    EXPECT_EQ(recorder.devices.front(), 0u);
    for (size_t i = 1; i < recorder.devices.size(); ++i)
        EXPECT_EQ(recorder.devices[i], recorder.devices[1]) << recorder.lines[i];
    EXPECT_EQ(platform::OpenMciDeviceCount(), 0);

    const platform::DriveState state = testing_support::StateOf(drive);
    EXPECT_EQ(state.mode, row.mode);
    if (row.mode != DriveMode::Open) {
        // A playing drive moves on while the test runs; two seconds is plenty.
        const bool played =
            row.mode == DriveMode::Playing || row.state.find("mode=playing") != std::string::npos;
        // The starting state counts too: a playing drive that is stopped or paused has already
        // moved a little before the command arrives. From kTrack3 it may end anywhere up to
        // kTrack3 + 150, whereas a row that never plays must match to the frame.
        const int slack = played ? 2 * kSecond : 0;
        EXPECT_GE(state.position, row.position);
        EXPECT_LE(state.position, row.position + slack);
    }
    EXPECT_EQ(testing_support::StateOf(testing_support::TestHome() / "e.state").mode,
              DriveMode::Stopped);
}

INSTANTIATE_TEST_SUITE_P(CDCommand, CDCommandExchange, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class CDCommandFailedOpen : public testing_support::DriveTest {};

// The text of the EMCIDeviceError that the command raises; empty when it raises none.
std::string RaisedText(TCDCommand code, char drive) {
    // Only EMCIDeviceError is turned into text; another exception type passes through and fails
    // the test.
    try {
        CDCommand(code, drive);
    } catch (const EMCIDeviceError& error) {
        return error.Message();
    }
    return "";
}

std::string ErrorTextOf(MCIERROR code) {
    char text[4096];
    mciGetErrorStringA(code, text, sizeof text);
    return text;
}

TEST_F(CDCommandFailedOpen, UnknownDriveLetterRaisesDeviceTextAndLeavesNothingOpen) {
    const auto drive = testing_support::WriteStateFile("d.state", TestDisc("stopped", kTrack1));
    testing_support::SetDrives("d=sim:" + drive.string());
    testing_support::MciExchangeRecorder recorder;

    EXPECT_EQ(RaisedText(cdPlay, 'q'), "There is no CD drive Q:");

    ASSERT_EQ(recorder.lines.size(), 1u);
    // rfind with position 0 matches only at the very start, which makes this a prefix test. The
    // error number after it is left open, and its text is checked through the recorded result
    // instead.
    EXPECT_EQ(recorder.lines[0].rfind(
                  "OPEN WAIT|SHAREABLE|ELEMENT|TYPE type=CDAudio element=Q: -> error ", 0),
              0u)
        << recorder.lines[0];
    EXPECT_EQ(ErrorTextOf(recorder.results[0]), "There is no CD drive Q:");
    EXPECT_EQ(platform::OpenMciDeviceCount(), 0);
}

TEST_F(CDCommandFailedOpen, NoDriveAtAllRaisesForDefaultDevice) {
    testing_support::SetDrives("");
    testing_support::MciExchangeRecorder recorder;

    EXPECT_EQ(RaisedText(cdStop, 0), "There is no CD drive");
    // With no letter given, the message names no drive and the request has no element.
    EXPECT_EQ(recorder.lines, Lines{"OPEN WAIT|SHAREABLE|TYPE type=CDAudio -> error 306"});
}

TEST_F(CDCommandFailedOpen, UnreadableStateFileRaisesNamingItAndKeepsIt) {
    const std::string corrupt = "tracks=0,13500\nleadout=90000\nmode=spinning\n";
    const auto drive = testing_support::WriteStateFile("d.state", corrupt);
    testing_support::SetDrives("d=sim:" + drive.string());
    testing_support::MciExchangeRecorder recorder;

    const std::string text = RaisedText(cdPlay, 'd');

    EXPECT_NE(text.find("\"" + drive.string() + "\""), std::string::npos) << text;
    // The third line, mode=spinning, is the one that cannot be read; the message must give both
    // the path and that line.
    EXPECT_NE(text.find("line 3"), std::string::npos) << text;
    EXPECT_EQ(recorder.lines.size(), 1u);
    // The rejected file must come through byte for byte, not be replaced by a fresh state.
    EXPECT_EQ(testing_support::ReadFile(drive), corrupt);
    EXPECT_EQ(platform::OpenMciDeviceCount(), 0);
}

}  // namespace
