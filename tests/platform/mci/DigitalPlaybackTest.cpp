// Digital playback of a BIN/CUE image through the player program: the samples
// that reach SDL's recording "disk" output are compared with the image's bytes.

#include <sys/stat.h>

#include "support/DigitalPlaybackFixture.h"
#include "support/ErrorReportRecorder.h"
#include "support/ProgramChild.h"

namespace {

using namespace digital_playback;
using testing_support::WaitUntil;

TEST_F(DigitalPlaybackTest, PlayFromTrackTwo_OutputHoldsTheImageSamplesExactly) {
    Open();
    ASSERT_EQ(PlayFrom(kStarts[1]), 0u);
    EXPECT_EQ(Mode(), MCI_MODE_PLAY);
    // The device is closed while the play still has the rest of the disc to go, so the full
    // comparison below also proves that a close does not cut the play short.
    Close(device_);
    device_ = 0;

    // The output is compared only once the player has ended, because a running player could still
    // add samples to it.
    ASSERT_TRUE(WaitForNoPlayer()) << "the player did not end at the end of the disc";
    EXPECT_EQ(Heard(), ImageBytes(kStarts[1], kLeadOut));
    Open();
    EXPECT_EQ(Mode(), MCI_MODE_STOP);
    // No player is left to ask here, so the end position has to outlast the process that reached
    // it.
    EXPECT_EQ(Position(), kLeadOut);
    // Standing at the end is what makes the panel's Play start the disc over.
    ASSERT_EQ(SetTimeFormat(device_, MCI_FORMAT_TMSF), 0u);
    EXPECT_EQ(Status(device_, MCI_STATUS_POSITION).value, Status(device_, MCI_STATUS_LENGTH).value);
}

TEST_F(DigitalPlaybackTest, PauseAndResume_ContinueAtTheSameSample) {
    Open();
    ASSERT_EQ(PlayFrom(kStarts[1]), 0u);
    ASSERT_TRUE(WaitForPosition(kStarts[1] + 10));
    ASSERT_EQ(Send(device_, MCI_PAUSE, MCI_WAIT), 0u);
    EXPECT_EQ(Mode(), MCI_MODE_PAUSE);
    const int paused = Position();
    // The output writes what it was handed moments after it took it.
    ASSERT_TRUE(testing_support::WaitUntil(
        [&] { return static_cast<int>(Heard().size() / kSectorBytes) >= paused - kStarts[1]; }));

    Reopen();
    EXPECT_EQ(Position(), paused);
    // The position counts the samples played: all that was heard, and no more.
    EXPECT_EQ(static_cast<int>(Heard().size() / kSectorBytes), paused - kStarts[1]);
    // A paused output plays silence; resuming before it has played any would
    // leave nothing in the recording to show where the pause stood.
    ASSERT_TRUE(testing_support::WaitUntil([&] { return output_.SilenceSinceLastSound() > 0; }));
    ASSERT_EQ(Send(device_, MCI_RESUME, 0), 0u);
    EXPECT_EQ(Mode(), MCI_MODE_PLAY);

    ASSERT_TRUE(WaitForNoPlayer());
    // The pause is the one silence, inside the frame it stood at; around it
    // the image plays without a gap.
    const std::vector<std::uint8_t> heard = Heard();
    size_t pausedAt = 0;
    while (pausedAt < heard.size() && !IsSilent(&heard[pausedAt])) pausedAt += 4;
    EXPECT_EQ(static_cast<int>(pausedAt / kSectorBytes), paused - kStarts[1]);
    EXPECT_EQ(WithoutSilenceAt(heard, pausedAt), ImageBytes(kStarts[1], kLeadOut));
}

TEST_F(DigitalPlaybackTest, Next_LandsOnTheNextTracksFirstSample) {
    Open();
    ASSERT_EQ(PlayFrom(kStarts[1]), 0u);
    ASSERT_TRUE(WaitForPosition(kStarts[1] + 5));
    // What the panel's Next sends while the disc plays: play from the next track's start.
    ASSERT_EQ(Play(device_, MCI_FROM, MsfOf(kStarts[2])), 0u);
    ASSERT_TRUE(WaitForNoPlayer());

    const std::vector<std::uint8_t> heard = Heard();
    ASSERT_FALSE(heard.empty());
    // Finds the first sample that does not count on from the one 4 bytes before it, which is why
    // the walk starts at 4 and not 0. That break is either silence or track 3's first sample.
    size_t jump = 4;
    while (jump < heard.size() && testing_support::CountingPlace(&heard[jump]) ==
                                      testing_support::CountingPlace(&heard[jump - 4]) + 1)
        jump += 4;
    // An unbroken run leaves jump at heard.size(), and the slices below would then have no second
    // part to compare.
    ASSERT_LT(jump, heard.size()) << "the play never moved to track 3";
    const std::vector<std::uint8_t> before(heard.begin(), heard.begin() + jump);
    // The move may leave a moment of silence, as a drive's seek does; nothing else may.
    const std::vector<std::uint8_t> moved = WithoutSilenceAt(heard, jump);
    // Only bytes from jump onwards were taken out, so the same offset still marks the move in the
    // shortened copy.
    const std::vector<std::uint8_t> after(moved.begin() + jump, moved.end());
    std::vector<std::uint8_t> expected = ImageBytes(kStarts[1], kStarts[2]);
    // How far track 2 got before the move varies from run to run, so the expected bytes are cut to
    // the length that was heard.
    expected.resize(before.size());
    EXPECT_EQ(before, expected);
    EXPECT_EQ(after, ImageBytes(kStarts[2], kLeadOut));
}

TEST_F(DigitalPlaybackTest, Stop_EndsThePlayerWhereThePlayStood) {
    // At real-time pace the disc cannot run out before the stop arrives.
    SetPace(Pace::RealTime);
    Open();
    ASSERT_EQ(PlayFrom(kStarts[1]), 0u);
    // The process id is taken before the stop, so the wait below follows this very process.
    const std::vector<pid_t> players = testing_support::RunningPlayers();
    ASSERT_EQ(players.size(), 1u);
    ASSERT_TRUE(WaitForPosition(kStarts[1] + 3));
    ASSERT_EQ(Send(device_, MCI_STOP, MCI_WAIT), 0u);
    const int stopped = Position();

    EXPECT_TRUE(WaitUntil([&] { return !testing_support::IsRunning(players[0]); }));
    Reopen();
    EXPECT_EQ(Mode(), MCI_MODE_STOP);
    EXPECT_EQ(Position(), stopped);
    // Once stopped there is no play to pause, and the request must be refused rather than accepted
    // without effect.
    EXPECT_EQ(Send(device_, MCI_PAUSE, MCI_WAIT), MCIERR_NONAPPLICABLE_FUNCTION);
}

TEST_F(DigitalPlaybackTest, SeekWhileStopped_IsWhereTheNextPlayStarts) {
    Open();
    ASSERT_EQ(Seek(device_, MCI_TO, MsfOf(kStarts[3])), 0u);
    Reopen();
    EXPECT_EQ(Position(), kStarts[3]);
    // With no MCI_FROM the play starts at the head, which the seek left at track 4.
    ASSERT_EQ(Play(device_), 0u);
    ASSERT_TRUE(WaitForNoPlayer());
    EXPECT_EQ(Heard(), ImageBytes(kStarts[3], kLeadOut));
}

TEST_F(DigitalPlaybackTest, PlayerOutlivesItsStarterAndIsFoundByTheNextOpen) {
    SetPace(Pace::RealTime);
    ASSERT_EQ(ProgramChild(ProgramChild::Requests::Play).Failure(), "");
    const std::vector<pid_t> players = testing_support::RunningPlayers();
    ASSERT_EQ(players.size(), 1u);

    Open();
    EXPECT_EQ(Mode(), MCI_MODE_PLAY);
    ASSERT_EQ(Send(device_, MCI_PAUSE, MCI_WAIT), 0u);
    EXPECT_EQ(Mode(), MCI_MODE_PAUSE);
    EXPECT_EQ(testing_support::RunningPlayers(), players);
}

TEST_F(DigitalPlaybackTest, TwoProgramsPlayingAtOnce_ShareOnePlayer) {
    SetPace(Pace::RealTime);
    ProgramChild first(ProgramChild::Requests::Play);
    ProgramChild second(ProgramChild::Requests::Play);
    EXPECT_EQ(first.Failure(), "");
    EXPECT_EQ(second.Failure(), "");
    EXPECT_EQ(testing_support::RunningPlayers().size(), 1u);
}

TEST_F(DigitalPlaybackTest, ImageCutBeforeATrack_IsNotReadyAndSaysWhy) {
    // Cut inside track 3: track 4 starts past the image's end.
    const int cut = kStarts[2] + 20;
    std::filesystem::resize_file(cue_.parent_path() / "disc.bin",
                                 static_cast<std::uintmax_t>(cut) * kSectorBytes);
    Open();
    EXPECT_EQ(Mode(), MCI_MODE_NOT_READY);
    EXPECT_EQ(ErrorText(PlayFrom(kStarts[1])),
              "The disc's track table is impossible: INDEX 01 of track 4 lies past the end of \"" +
                  (cue_.parent_path() / "disc.bin").string() + "\"");
    // The refused play must not leave a player behind.
    EXPECT_TRUE(testing_support::RunningPlayers().empty());
}

TEST_F(DigitalPlaybackTest, NoSoundOutput_IsReportedOnceOnThePlayThatMetItAndPlaysOn) {
    // Set before the first play, because a process takes its environment from the one that starts
    // it.
    setenv("SDL_AUDIODRIVER", "no-such-output", 1);
    testing_support::ErrorReportRecorder reports;
    Open();
    ASSERT_EQ(PlayFrom(kStarts[1]), 0u);
    // The play itself returned 0: missing sound is reported on the side and does not fail the
    // request.
    ASSERT_EQ(reports.reports.size(), 1u);
    // SDL's own reason follows ours.
    EXPECT_EQ(reports.reports[0].text,
              "No sound output could be opened: Audio target 'no-such-output' not available.");

    EXPECT_EQ(Mode(), MCI_MODE_PLAY);
    EXPECT_TRUE(WaitForPosition(kStarts[1] + 5)) << "the null output does not move on";
    ASSERT_EQ(PlayFrom(kStarts[2]), 0u);
    EXPECT_TRUE(WaitForPosition(kStarts[2] + 5));
    EXPECT_EQ(reports.reports.size(), 1u) << "reported once, not at every play";
}

TEST_F(DigitalPlaybackTest, FolderOthersCanReach_IsRefused) {
    const auto folder = testing_support::TestHome() / "run" / "spindo";
    std::filesystem::create_directories(folder);
    // Set explicitly because the mode given at creation depends on the umask. 0755 lets group and
    // others read and enter the folder.
    chmod(folder.c_str(), 0755);
    // The refusal comes from the open itself, before any play is asked for.
    const Opened opened = OpenCd("F:");
    EXPECT_EQ(ErrorText(opened.error),
              "The folder \"" + folder.string() + "\" can be reached by other users");
    EXPECT_TRUE(testing_support::RunningPlayers().empty());
}

}  // namespace
