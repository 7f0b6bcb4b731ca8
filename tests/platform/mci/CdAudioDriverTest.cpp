// The CD-audio driver as mciSendCommandA reaches it, on simulated drives.

#include <gtest/gtest.h>

#include "platform/drives/SimulatedDisc.h"
#include "platform/mci/MciObserver.h"
#include "support/MciCalls.h"
#include "support/SimulatedDrives.h"
#include "support/TempHome.h"

namespace {

using namespace mci_calls;
using platform::DriveMode;
using testing_support::TestDisc;

// Starts each test with one simulated drive, D:, stopped at frame 20000. The drive's state lives
// in a file, so a test can change the disc by rewriting the file and see what the driver did by
// reading it back.
class CdAudioDriverTest : public testing_support::DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        drive_ = testing_support::WriteStateFile("d.state", TestDisc("stopped", 20000));
        testing_support::SetDrives("d=sim:" + drive_.string());
    }
    // The open device count is checked before the base class takes the drives away, so every test
    // has to close what it opens.
    void TearDown() override {
        EXPECT_EQ(platform::OpenMciDeviceCount(), 0) << "a test left a device open";
        DriveTest::TearDown();
    }

    // Opens D: shareable and sets the time format that later positions are read and written in. It
    // uses EXPECT because the fatal ASSERT macros cannot be used in a function that returns a
    // value.
    MCIDEVICEID OpenD(DWORD format = MCI_FORMAT_TMSF) {
        const Opened opened = OpenCd("D:");
        EXPECT_EQ(opened.error, 0u) << ErrorText(opened.error);
        EXPECT_EQ(SetTimeFormat(opened.device, format), 0u);
        return opened.device;
    }

    std::filesystem::path drive_;
};

TEST_F(CdAudioDriverTest, SharedOpensOfOneDriveWorkAtOnceAndSeeTheSameDrive) {
    const MCIDEVICEID first = OpenD();
    const MCIDEVICEID second = OpenD();
    ASSERT_NE(first, second);

    // Both devices share one drive, so a seek through the first shows up in the position read
    // through the second. Closing the first must not disturb the second.
    EXPECT_EQ(Seek(first, MCI_TO, MCI_MAKE_TMSF(4, 0, 10, 0)), 0u);
    EXPECT_EQ(Status(second, MCI_STATUS_POSITION).value, MCI_MAKE_TMSF(4, 0, 10, 0));

    EXPECT_EQ(Close(first), 0u);
    EXPECT_EQ(Status(second, MCI_STATUS_CURRENT_TRACK).value, 4u);
    EXPECT_EQ(Close(second), 0u);
}

TEST_F(CdAudioDriverTest, AnExclusiveOpenAndASharedOneRuleEachOtherOut) {
    // Giving MCI_WAIT alone leaves out MCI_OPEN_SHAREABLE, which makes the open exclusive. The
    // error depends on who came first: a held exclusive open answers MCIERR_DEVICE_OPEN, a held
    // shared one MCIERR_MUST_USE_SHAREABLE.
    const Opened alone = OpenCd("D:", MCI_WAIT);
    ASSERT_EQ(alone.error, 0u);
    EXPECT_EQ(OpenCd("D:").error, MCIERR_DEVICE_OPEN);
    Close(alone.device);

    const Opened shared = OpenCd("D:");
    ASSERT_EQ(shared.error, 0u);
    EXPECT_EQ(OpenCd("D:", MCI_WAIT).error, MCIERR_MUST_USE_SHAREABLE);
    Close(shared.device);
}

TEST_F(CdAudioDriverTest, DefaultDeviceIsTheFirstDriveInTheTable) {
    const auto first = testing_support::WriteStateFile("e.state", TestDisc("stopped", 20000));
    // E: is listed before D:, so the default must follow the order of the table and not the
    // alphabet.
    testing_support::SetDrives("e=sim:" + first.string() + ",d=sim:" + drive_.string());

    const Opened opened = OpenCd(nullptr);
    ASSERT_EQ(opened.error, 0u);
    EXPECT_EQ(Seek(opened.device, MCI_SEEK_TO_END), 0u);
    Close(opened.device);

    // Both drives began at frame 20000; only the one that was opened by default has moved to the
    // lead-out.
    EXPECT_EQ(testing_support::StateOf(first).position, testing_support::kTestLeadOut);
    EXPECT_EQ(testing_support::StateOf(drive_).position, 20000);
}

TEST_F(CdAudioDriverTest, OpenFailsForWhatNamesNoCdDrive) {
    // The type is the third field and the element the fourth: the first block names a device type
    // that is not CD audio, the second a drive without any type.
    MCI_OPEN_PARMSA wave{0, 0, "WaveAudio", nullptr, nullptr};
    EXPECT_EQ(Send(0, MCI_OPEN, MCI_WAIT | MCI_OPEN_TYPE, &wave), MCIERR_INVALID_DEVICE_NAME);
    MCI_OPEN_PARMSA untyped{0, 0, nullptr, "D:", nullptr};
    EXPECT_EQ(Send(0, MCI_OPEN, MCI_WAIT | MCI_OPEN_ELEMENT, &untyped),
              MCIERR_DEVICE_TYPE_REQUIRED);

    EXPECT_EQ(ErrorText(OpenCd("D:\\music").error),
              "\"D:\\music\" is not a drive letter followed by \":\"");
    EXPECT_EQ(ErrorText(OpenCd("E:").error), "There is no CD drive E:");
    // A faulty drive table is reported by the open that needs it, with the setting named in the
    // error text.
    testing_support::SetDrives("d=/dev/sr0,d=/dev/sr1");
    EXPECT_EQ(ErrorText(OpenCd("D:").error), "SPINDO_DRIVES: the letter d is given twice");
}

TEST_F(CdAudioDriverTest, ClosedDeviceIdIsNoLongerValid) {
    const MCIDEVICEID device = OpenD();
    EXPECT_EQ(Close(device), 0u);
    EXPECT_EQ(Status(device, MCI_STATUS_MODE).error, MCIERR_INVALID_DEVICE_ID);
    // An id is dead after its first close, so closing it again is an error and not a silent
    // success.
    EXPECT_EQ(Close(device), MCIERR_INVALID_DEVICE_ID);
}

TEST_F(CdAudioDriverTest, PositionsAndLengthsInEachTimeFormat) {
    const MCIDEVICEID device = OpenD(MCI_FORMAT_MSF);
    // Disc time starts two seconds before the first track; track 2 starts 3:00 into the disc.
    EXPECT_EQ(Status(device, MCI_STATUS_POSITION, 2).value, MCI_MAKE_MSF(3, 2, 0));
    // Track 2 lasts from frame 13500 to 31500, which is 18000 frames or 4:00 at 75 frames a
    // second. Lengths do not include the two seconds added to positions.
    EXPECT_EQ(Status(device, MCI_STATUS_LENGTH, 2).value, MCI_MAKE_MSF(4, 0, 0));
    EXPECT_EQ(Status(device, MCI_STATUS_LENGTH).value, MCI_MAKE_MSF(20, 0, 0));
    // Frame 20000 plus the 150 frames of lead time is 20150, or 268 seconds and 50 frames:
    // 4:28:50.
    EXPECT_EQ(Status(device, MCI_STATUS_POSITION).value, MCI_MAKE_MSF(4, 28, 50));

    ASSERT_EQ(SetTimeFormat(device, MCI_FORMAT_MILLISECONDS), 0u);
    // The same position in milliseconds is 20150 * 1000 / 75 = 268666, rounded down.
    EXPECT_EQ(Status(device, MCI_STATUS_POSITION).value, (20000u + 150u) * 1000 / 75);
    // Every frame's millisecond value leads back to that frame.
    EXPECT_EQ(Seek(device, MCI_TO, (12345u + 150u) * 1000 / 75), 0u);
    // 12495 frames make 166600 ms; converting back and taking off the 150 frames must give 12345
    // again.
    EXPECT_EQ(testing_support::StateOf(drive_).position, 12345);

    ASSERT_EQ(SetTimeFormat(device, MCI_FORMAT_TMSF), 0u);
    EXPECT_EQ(Status(device, MCI_STATUS_TIME_FORMAT).value, MCI_FORMAT_TMSF);
    EXPECT_EQ(Status(device, MCI_STATUS_NUMBER_OF_TRACKS).value, 6u);
    // In TMSF a track's length carries the track number in front: track 6 lasts 4:10.
    EXPECT_EQ(Status(device, MCI_STATUS_LENGTH, 6).value, MCI_MAKE_TMSF(6, 4, 10, 0));
    EXPECT_EQ(Seek(device, MCI_SEEK_TO_END), 0u);
    // The disc's length in TMSF is given as the place where the disc ends, so it equals the
    // position after seeking to the end.
    EXPECT_EQ(Status(device, MCI_STATUS_POSITION).value, Status(device, MCI_STATUS_LENGTH).value);

    EXPECT_EQ(SetTimeFormat(device, MCI_FORMAT_SMPTE_24), MCIERR_BAD_TIME_FORMAT);
    EXPECT_EQ(Close(device), 0u);
}

TEST_F(CdAudioDriverTest, PlayFromToStopsAtTheGivenEnd) {
    const MCIDEVICEID device = OpenD();
    EXPECT_EQ(Play(device, MCI_FROM | MCI_TO, MCI_MAKE_TMSF(2, 0, 0, 0), MCI_MAKE_TMSF(3, 0, 0, 0)),
              0u);
    // The disc has six tracks, so track 7 does not exist; in the next call, 60 is no valid number
    // of seconds.
    EXPECT_EQ(Play(device, MCI_FROM, MCI_MAKE_TMSF(7, 0, 0, 0)), MCIERR_OUTOFRANGE);
    EXPECT_EQ(Play(device, MCI_FROM, MCI_MAKE_TMSF(2, 0, 60, 0)), MCIERR_OUTOFRANGE);
    Close(device);

    const platform::SimulatedDisc disc =
        platform::ParseSimulatedDisc(testing_support::ReadFile(drive_));
    // The device was closed without a stop, and the drive plays on. The refused plays changed
    // nothing either: the end is still the start of track 3, 7:00 * 75 = frame 31500.
    EXPECT_EQ(disc.mode, DriveMode::Playing);
    EXPECT_EQ(disc.playTo, 31500);
}

// The drive plays by itself, as a drive wired to the sound card does: data
// tracks 1 and 6 of the test disc are skipped over and never reached.
TEST_F(CdAudioDriverTest, PlaysOfAnAnalogDriveEndWhereDataBegins) {
    // This replaces the disc written by the set-up, and must happen before the device is opened
    // below.
    testing_support::WriteStateFile("d.state", TestDisc("stopped", 0, "data=1,6\n"));
    const MCIDEVICEID device = OpenD();
    EXPECT_EQ(Status(device, MCI_STATUS_NUMBER_OF_TRACKS).value, 6u) << "the table is the disc's";
    const struct {
        DWORD from;
        int position, playTo;
    } plays[] = {
        {MCI_MAKE_TMSF(1, 0, 0, 0), 13500, 71250},  // from data track 1: track 2 on
        {MCI_MAKE_TMSF(4, 0, 2, 0), 42150, 71250},
    };
    for (const auto& play : plays) {
        EXPECT_EQ(Play(device, MCI_FROM, play.from), 0u);
        const platform::SimulatedDisc disc =
            platform::ParseSimulatedDisc(testing_support::ReadFile(drive_));
        EXPECT_EQ(disc.position, play.position);
        EXPECT_EQ(disc.playTo, play.playTo);
    }
    // The last play is still running; stopping it first makes the stopped mode checked below show
    // that the failed play started nothing.
    ASSERT_EQ(Send(device, MCI_STOP, MCI_WAIT), 0u);
    // No audio follows track 6, so there is nothing to skip ahead to and the play fails.
    EXPECT_EQ(Play(device, MCI_FROM, MCI_MAKE_TMSF(6, 0, 0, 0)), MCIERR_HARDWARE);
    EXPECT_EQ(Status(device, MCI_STATUS_MODE).value, MCI_MODE_STOP);
    Close(device);
}

// Played to the end of its audio, an enhanced CD stands where its last data
// track begins, short of its length: Play from there hears its audio again.
// (Play from a place in that data still fails, as above.)
TEST_F(CdAudioDriverTest, PlayWhereOnlyDataIsLeftStartsTheAudioAgain) {
    testing_support::WriteStateFile("d.state", TestDisc("stopped", 71250, "data=1,6\n"));
    const MCIDEVICEID device = OpenD();
    // Without MCI_FROM the play would start at the current position, 71250. Only data is left
    // there, so it begins at the first audio, track 2 at frame 13500.
    EXPECT_EQ(Play(device), 0u);
    Close(device);
    const platform::SimulatedDisc disc =
        platform::ParseSimulatedDisc(testing_support::ReadFile(drive_));
    EXPECT_EQ(disc.mode, DriveMode::Playing);
    EXPECT_EQ(disc.position, 13500);
    EXPECT_EQ(disc.playTo, 71250);
}

TEST_F(CdAudioDriverTest, SeekNeedsExactlyOneTarget) {
    const MCIDEVICEID device = OpenD();
    EXPECT_EQ(Seek(device, 0), MCIERR_MISSING_PARAMETER);
    EXPECT_EQ(Seek(device, MCI_SEEK_TO_START | MCI_SEEK_TO_END), MCIERR_FLAGS_NOT_COMPATIBLE);
    // Track numbers start at 1, so track 0 is out of range.
    EXPECT_EQ(Seek(device, MCI_TO, MCI_MAKE_TMSF(0, 0, 0, 0)), MCIERR_OUTOFRANGE);
    Close(device);
    // A refused seek leaves the drive alone, so the position is still the one from the set-up.
    EXPECT_EQ(testing_support::StateOf(drive_).position, 20000);
}

TEST_F(CdAudioDriverTest, OpenDoorAnswersTheModeAndRefusesTheRest) {
    testing_support::WriteStateFile("d.state", TestDisc("open", 0));
    // Opening the device and setting its format must work even without a readable disc, so that a
    // program can ask for the mode and close the door.
    const MCIDEVICEID device = OpenD();
    EXPECT_EQ(Status(device, MCI_STATUS_MODE).value, MCI_MODE_OPEN);
    EXPECT_EQ(Status(device, MCI_STATUS_READY).value, 0u);
    EXPECT_EQ(Status(device, MCI_STATUS_POSITION).error, MCIERR_DEVICE_NOT_READY);
    EXPECT_EQ(Play(device), MCIERR_DEVICE_NOT_READY);

    MCI_SET_PARMS close{};
    EXPECT_EQ(Send(device, MCI_SET, MCI_WAIT | MCI_SET_DOOR_CLOSED, &close), 0u);
    EXPECT_EQ(Status(device, MCI_STATUS_MODE).value, MCI_MODE_STOP);
    // After the door closes, the drive is stopped at the start of the first track.
    EXPECT_EQ(Status(device, MCI_STATUS_POSITION).value, MCI_MAKE_TMSF(1, 0, 0, 0));
    Close(device);
}

TEST_F(CdAudioDriverTest, PauseAndResumeFollowTheDrivesMode) {
    const MCIDEVICEID device = OpenD();
    // The drive is stopped, so there is nothing to pause or resume; both are refused until a play
    // has begun.
    EXPECT_EQ(Send(device, MCI_PAUSE, MCI_WAIT), MCIERR_NONAPPLICABLE_FUNCTION);
    EXPECT_EQ(Send(device, MCI_RESUME, 0), MCIERR_NONAPPLICABLE_FUNCTION);
    ASSERT_EQ(Play(device), 0u);
    EXPECT_EQ(Send(device, MCI_PAUSE, MCI_WAIT), 0u);
    EXPECT_EQ(Status(device, MCI_STATUS_MODE).value, MCI_MODE_PAUSE);
    // Resume is sent without MCI_WAIT, yet the status asked for right after it already reports
    // playing.
    EXPECT_EQ(Send(device, MCI_RESUME, MCI_NOTIFY), 0u);
    EXPECT_EQ(Status(device, MCI_STATUS_MODE).value, MCI_MODE_PLAY);
    Close(device);
}

// The outcome of one MCI_INFO call; the text is empty when the error is set.
struct InfoAnswer {
    MCIERROR error;
    std::string text;
};

// Asks for one CD-Text item. Track 0 means the whole disc, in which case MCI_TRACK is left out of
// the flags. The size is what the driver is told the buffer holds, so a small one provokes an
// overflow.
InfoAnswer Info(MCIDEVICEID device, DWORD flags, DWORD track = 0, DWORD size = 256) {
    // Filling the buffer with a letter shows whether the driver wrote its answer and the closing
    // zero, as the text is read only up to that zero.
    std::string buffer(size, 'x');
    MCI_CDA_INFO_PARMSA info{};
    info.lpstrReturn = buffer.data();
    info.dwRetSize = size;
    info.dwTrack = track;
    const MCIERROR error =
        Send(device, MCI_INFO, MCI_WAIT | flags | (track ? MCI_TRACK : 0), &info);
    return {error, error ? std::string() : std::string(buffer.c_str())};
}

TEST_F(CdAudioDriverTest, InfoGivesTheDiscsAndEachTracksCdText) {
    // The lists hold one entry per track, separated by "|". An empty first entry gives track 1 no
    // performer, and tracks past the end of the list have no text. Both come back as empty text
    // without an error.
    testing_support::WriteStateFile("d.state",
                                    TestDisc("stopped", 0,
                                             "disc_title=Sampler\ndisc_performer=The Testers\n"
                                             "track_titles=One|Two\ntrack_performers=|Guest\n"));
    const MCIDEVICEID device = OpenD();
    struct Case {
        DWORD item;
        DWORD track;
        const char* text;
    };
    const Case cases[] = {
        {MCI_CDA_INFO_TITLE, 0, "Sampler"}, {MCI_CDA_INFO_PERFORMER, 0, "The Testers"},
        {MCI_CDA_INFO_TITLE, 1, "One"},     {MCI_CDA_INFO_PERFORMER, 1, ""},
        {MCI_CDA_INFO_TITLE, 2, "Two"},     {MCI_CDA_INFO_PERFORMER, 2, "Guest"},
        {MCI_CDA_INFO_TITLE, 6, ""},
    };
    for (const Case& c : cases) {
        const InfoAnswer answer = Info(device, c.item, c.track);
        EXPECT_EQ(answer.error, 0u) << "track " << c.track;
        EXPECT_EQ(answer.text, c.text) << "track " << c.track;
    }
    Close(device);
}

TEST_F(CdAudioDriverTest, InfoRefusesWhatItCannotAnswer) {
    testing_support::WriteStateFile("d.state", TestDisc("stopped", 0, "disc_title=Sampler\n"));
    const MCIDEVICEID device = OpenD();
    EXPECT_EQ(Info(device, 0).error, MCIERR_MISSING_PARAMETER);
    EXPECT_EQ(Info(device, MCI_CDA_INFO_TITLE | MCI_CDA_INFO_PERFORMER).error,
              MCIERR_FLAGS_NOT_COMPATIBLE);
    EXPECT_EQ(Info(device, MCI_CDA_INFO_TITLE, 7).error, MCIERR_OUTOFRANGE);
    // "Sampler" has seven letters and needs eight bytes with its closing zero: a size of 7
    // overflows and 8 just fits.
    EXPECT_EQ(Info(device, MCI_CDA_INFO_TITLE, 0, 7).error, MCIERR_PARAM_OVERFLOW);
    EXPECT_EQ(Info(device, MCI_CDA_INFO_TITLE, 0, 8).text, "Sampler");
    EXPECT_EQ(Send(device, MCI_INFO, MCI_WAIT | MCI_CDA_INFO_TITLE), MCIERR_NULL_PARAMETER_BLOCK);
    // The door opens while the device stays open; the driver must notice the drive's new state on
    // the next call.
    testing_support::WriteStateFile("d.state", TestDisc("open", 0, "disc_title=Sampler\n"));
    EXPECT_EQ(Info(device, MCI_CDA_INFO_TITLE).error, MCIERR_DEVICE_NOT_READY);
    Close(device);
}

}  // namespace
