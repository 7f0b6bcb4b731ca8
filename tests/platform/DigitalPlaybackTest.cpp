// Digital playback of a BIN/CUE image through the player program: the samples
// that reach SDL's recording "disk" output are compared with the image's bytes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "MciCalls.h"
#include "support/DiscImage.h"
#include "support/Players.h"
#include "support/SimulatedDrives.h"
#include "support/TempHome.h"

namespace {

using namespace mci_calls;
using namespace std::chrono_literals;
using testing_support::ImageSamples;
using testing_support::kSectorBytes;
using testing_support::TrackPlan;
using testing_support::WaitUntil;

// The image has four tracks. The middle numbers add up to kLeadOut: 40 + 75 + 60 + 45 = 220
// frames, so a play from track 2 has 180 frames to go, about 2.4 seconds at a disc's 75 frames a
// second.
const std::vector<TrackPlan> kPlan = {{0, 40, 0}, {0, 75, 0}, {0, 60, 0}, {0, 45, 0}};
const std::vector<int> kStarts = testing_support::TrackStarts(kPlan);
constexpr int kLeadOut = 220;

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Frames since the program area from an MSF position.
int FrameOf(DWORD msf) {
    // A minute holds 60 * 75 = 4500 frames. The 150 taken off are the two seconds before the
    // program area, so 00:02:00 is frame 0.
    return static_cast<int>(MCI_MSF_MINUTE(msf) * 4500 + MCI_MSF_SECOND(msf) * 75 +
                            MCI_MSF_FRAME(msf)) -
           150;
}

DWORD MsfOf(int frame) {
    // The inverse of FrameOf. Frame 40 becomes 190, which is minute 0, second 2 and frame 40;
    // FrameOf turns that back into 2 * 75 + 40 - 150 = 40.
    frame += 150;
    return MCI_MAKE_MSF(frame / 4500, frame / 75 % 60, frame % 75);
}

// Each test gets its own image as drive f and a capture file that SDL's disk output fills. The
// player is a separate process that can outlive the device that started it, so tests close and
// reopen device_ freely, wait for the process to go, and only then compare the capture with the
// image.
class DigitalPlaybackTest : public testing_support::DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        cue_ = testing_support::WriteImage(kPlan, ImageSamples::Counting);
        testing_support::SetDrives("f=" + cue_.string());
        capture_ = testing_support::TestHome() / "capture.raw";
        // SDL reads these variables in the player, which gets them from the process that starts
        // it. They must therefore be set before the first play; changing them later does not reach
        // a running player.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", capture_.c_str(), 1);
        SetPace(Pace::Fast);
    }
    void TearDown() override {
        // A test that closes the device itself sets device_ back to 0, so it is not closed a
        // second time here.
        if (device_) Close(device_);
        // Closing the device does not end a play, so players still running are killed before the
        // base class takes down the drives they were started for.
        testing_support::KillPlayers();
        for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE", "SDL_DISKAUDIODELAY"})
            unsetenv(name);
        DriveTest::TearDown();
    }

    // Fast plays the image about five times quicker than a disc plays, for
    // tests that wait for the end; real time keeps a play going for seconds.
    enum class Pace { Fast, RealTime };
    // Call it before the play that starts a player. Without the variable, SDL's disk output waits
    // between buffers for about as long as their sound lasts.
    void SetPace(Pace pace) {
        if (pace == Pace::Fast)
            setenv("SDL_DISKAUDIODELAY", "9", 1);
        else
            unsetenv("SDL_DISKAUDIODELAY");
    }

    // A failed ASSERT leaves only this method, not the test that called it. The MSF format set
    // here is what PlayFrom and Position rely on.
    void Open() {
        const Opened opened = OpenCd("F:");
        ASSERT_EQ(opened.error, 0u) << ErrorText(opened.error);
        device_ = opened.device;
        ASSERT_EQ(SetTimeFormat(device_, MCI_FORMAT_MSF), 0u);
    }
    void Reopen() {
        Close(device_);
        // Cleared before Open, so that if opening fails TearDown does not close the old device
        // again.
        device_ = 0;
        Open();
    }
    MCIERROR PlayFrom(int frame) { return Play(device_, MCI_FROM, MsfOf(frame)); }
    // Right only while the device counts in MSF; after a switch to TMSF the same bits mean
    // something else.
    int Position() { return FrameOf(Status(device_, MCI_STATUS_POSITION).value); }
    DWORD Mode() { return Status(device_, MCI_STATUS_MODE).value; }
    // Tests for at least this frame, not exactly it, because the play moves on between two polls.
    bool WaitForPosition(int frame) {
        return WaitUntil([&] { return Position() >= frame; });
    }
    bool WaitForNoPlayer() {
        return WaitUntil([] { return testing_support::RunningPlayers().empty(); });
    }

    // What the output played, without the silence it plays while nothing is playing.
    std::vector<std::uint8_t> Heard() const {
        const std::vector<std::uint8_t> all = ReadBytes(capture_);
        std::vector<std::uint8_t> heard;
        // Works in groups of four bytes, one 16-bit sample for each of the two channels. A group
        // is kept when CountingPlace finds it in the image's counting pattern; silence gives a
        // negative place. An unfinished group at the end of the capture is left out.
        for (size_t at = 0; at + 4 <= all.size(); at += 4)
            if (testing_support::CountingPlace(&all[at]) >= 0)
                heard.insert(heard.end(), all.begin() + at, all.begin() + at + 4);
        return heard;
    }
    std::vector<std::uint8_t> ImageBytes(int from, int to) const {
        const std::vector<std::uint8_t> bin = ReadBytes(cue_.parent_path() / "disc.bin");
        // An end past the file is cut to the file's size; the start is not checked, so it must lie
        // within the image.
        const size_t end = std::min(bin.size(), static_cast<size_t>(to) * kSectorBytes);
        return {bin.begin() + static_cast<long>(from) * kSectorBytes,
                bin.begin() + static_cast<long>(end)};
    }

    std::filesystem::path cue_;
    std::filesystem::path capture_;
    MCIDEVICEID device_ = 0;
};

TEST_F(DigitalPlaybackTest, PlayFromTrackTwo_OutputHoldsTheImageSamplesExactly) {
    Open();
    ASSERT_EQ(PlayFrom(kStarts[1]), 0u);
    EXPECT_EQ(Mode(), MCI_MODE_PLAY);
    // Closed while the disc is still playing: the rest of the capture can come only from the
    // player carrying on by itself.
    Close(device_);
    device_ = 0;

    ASSERT_TRUE(WaitForNoPlayer()) << "the player did not end at the end of the disc";
    EXPECT_EQ(Heard(), ImageBytes(kStarts[1], kLeadOut));
    // The player has gone by now, so the stopped mode and the position at the lead-out must come
    // from what it left behind.
    Open();
    EXPECT_EQ(Mode(), MCI_MODE_STOP);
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
    // Gives a player that does not really hold the pause time to move on, which the position and
    // the capture size below would then show.
    std::this_thread::sleep_for(150ms);

    // A new device has no memory of the pause, so the position it reports is the one kept outside
    // the device.
    Reopen();
    EXPECT_EQ(Position(), paused);
    // The position counts the samples played: all that was heard, and no more.
    EXPECT_EQ(static_cast<int>(Heard().size() / kSectorBytes), paused - kStarts[1]);
    ASSERT_EQ(Send(device_, MCI_RESUME, 0), 0u);
    EXPECT_EQ(Mode(), MCI_MODE_PLAY);

    ASSERT_TRUE(WaitForNoPlayer());
    EXPECT_EQ(Heard(), ImageBytes(kStarts[1], kLeadOut));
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
    // Looks for the first sample whose place is not one more than its predecessor's, which is
    // where the play left track 2. It starts at the second sample because each is compared with
    // the one four bytes earlier.
    size_t jump = 4;
    while (jump < heard.size() && testing_support::CountingPlace(&heard[jump]) ==
                                      testing_support::CountingPlace(&heard[jump - 4]) + 1)
        jump += 4;
    ASSERT_LT(jump, heard.size()) << "the play never moved to track 3";
    const std::vector<std::uint8_t> before(heard.begin(), heard.begin() + jump);
    const std::vector<std::uint8_t> after(heard.begin() + jump, heard.end());
    std::vector<std::uint8_t> expected = ImageBytes(kStarts[1], kStarts[2]);
    // How much of track 2 was heard depends on timing, so the expected bytes are cut to that
    // length. What was heard must be an unbroken run from the track's start.
    expected.resize(before.size());
    EXPECT_EQ(before, expected);
    EXPECT_EQ(after, ImageBytes(kStarts[2], kLeadOut));
}

TEST_F(DigitalPlaybackTest, Stop_EndsThePlayerWhereThePlayStood) {
    // In real time the 180 frames last long enough for the stop to come in the middle of the play
    // instead of after its end.
    SetPace(Pace::RealTime);
    Open();
    ASSERT_EQ(PlayFrom(kStarts[1]), 0u);
    // Taken before the stop, so that the wait below follows this very process.
    const std::vector<pid_t> players = testing_support::RunningPlayers();
    ASSERT_EQ(players.size(), 1u);
    ASSERT_TRUE(WaitForPosition(kStarts[1] + 3));
    ASSERT_EQ(Send(device_, MCI_STOP, MCI_WAIT), 0u);
    const int stopped = Position();

    EXPECT_TRUE(WaitUntil([&] { return !testing_support::IsRunning(players[0]); }));
    Reopen();
    EXPECT_EQ(Mode(), MCI_MODE_STOP);
    EXPECT_EQ(Position(), stopped);
    // After a stop there is nothing to pause, which sets this state apart from a paused play.
    EXPECT_EQ(Send(device_, MCI_PAUSE, MCI_WAIT), MCIERR_NONAPPLICABLE_FUNCTION);
}

TEST_F(DigitalPlaybackTest, SeekWhileStopped_IsWhereTheNextPlayStarts) {
    Open();
    ASSERT_EQ(Seek(device_, MCI_TO, MsfOf(kStarts[3])), 0u);
    // The seek must outlast the device that made it: the play below names no start and goes
    // through a new device.
    Reopen();
    EXPECT_EQ(Position(), kStarts[3]);
    ASSERT_EQ(Play(device_), 0u);
    ASSERT_TRUE(WaitForNoPlayer());
    EXPECT_EQ(Heard(), ImageBytes(kStarts[3], kLeadOut));
}

// Plays from track 2 in a child process that then ends, as a program does.
pid_t PlayInChild() {
    const pid_t child = fork();
    if (child == 0) {
        const Opened opened = OpenCd("F:");
        MCIERROR error = opened.error;
        // Each step runs only if the one before succeeded, and the first error decides the exit
        // status.
        if (!error) error = SetTimeFormat(opened.device, MCI_FORMAT_MSF);
        if (!error) error = Play(opened.device, MCI_FROM, MsfOf(kStarts[1]));
        if (!opened.error) Close(opened.device);
        // _exit skips the exit handlers and static destructors the child copied from the test
        // program, so it neither flushes the parent's output nor goes on running tests.
        _exit(error == 0 ? 0 : 1);
    }
    return child;
}

bool EndedWell(pid_t child) {
    int status = 0;
    // A child ended by a signal counts as a failure as well as one with a nonzero exit status.
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(DigitalPlaybackTest, PlayerOutlivesItsStarterAndIsFoundByTheNextOpen) {
    SetPace(Pace::RealTime);
    ASSERT_TRUE(EndedWell(PlayInChild()));
    // The starter has already been waited for, so the process found here is running without it.
    const std::vector<pid_t> players = testing_support::RunningPlayers();
    ASSERT_EQ(players.size(), 1u);

    Open();
    EXPECT_EQ(Mode(), MCI_MODE_PLAY);
    ASSERT_EQ(Send(device_, MCI_PAUSE, MCI_WAIT), 0u);
    EXPECT_EQ(Mode(), MCI_MODE_PAUSE);
    // The same process id as before shows that opening and pausing took over the running player
    // instead of starting another.
    EXPECT_EQ(testing_support::RunningPlayers(), players);
}

TEST_F(DigitalPlaybackTest, TwoProgramsPlayingAtOnce_ShareOnePlayer) {
    SetPace(Pace::RealTime);
    // Both children are forked before either is waited for, so their plays can overlap and compete
    // to start the player.
    const pid_t first = PlayInChild();
    const pid_t second = PlayInChild();
    EXPECT_TRUE(EndedWell(first));
    EXPECT_TRUE(EndedWell(second));
    EXPECT_EQ(testing_support::RunningPlayers().size(), 1u);
}

TEST_F(DigitalPlaybackTest, ImageCutBeforeATrack_IsNotReadyAndSaysWhy) {
    // Cut inside track 3: track 4 starts past the image's end.
    const int cut = kStarts[2] + 20;
    std::filesystem::resize_file(cue_.parent_path() / "disc.bin",
                                 static_cast<std::uintmax_t>(cut) * kSectorBytes);
    Open();
    // Opening the device succeeds; the impossible track table shows in the mode and in the error
    // of the play, and no player is started.
    EXPECT_EQ(Mode(), MCI_MODE_NOT_READY);
    EXPECT_EQ(ErrorText(PlayFrom(kStarts[1])),
              "The disc's track table is impossible: INDEX 01 of track 4 lies past the end of \"" +
                  (cue_.parent_path() / "disc.bin").string() + "\"");
    EXPECT_TRUE(testing_support::RunningPlayers().empty());
}

TEST_F(DigitalPlaybackTest, NoSoundOutput_PlaysOnSilentlyAndSaysSoOnce) {
    // Replaces the disk output chosen in SetUp, before the play that starts the player.
    setenv("SDL_AUDIODRIVER", "no-such-output", 1);
    const auto log = testing_support::TestHome() / "player.log";
    // The player keeps its starter's standard error for the message.
    const int saved = dup(STDERR_FILENO);
    {
        const int file = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, STDERR_FILENO);
        close(file);
    }
    Open();
    // Standard error points at the log only until this play returns. The player started by it
    // keeps the log, while the test's own messages go back to the usual place.
    const MCIERROR played = PlayFrom(kStarts[1]);
    dup2(saved, STDERR_FILENO);
    close(saved);
    ASSERT_EQ(played, 0u);

    EXPECT_EQ(Mode(), MCI_MODE_PLAY);
    EXPECT_TRUE(WaitForPosition(kStarts[1] + 5)) << "the null output does not move on";
    std::ifstream text(log);
    const std::string said{std::istreambuf_iterator<char>(text), std::istreambuf_iterator<char>()};
    const std::string message = "no sound output can be opened";
    ASSERT_NE(said.find(message), std::string::npos) << said;
    // The first and the last occurrence are the same one, so the message was written once.
    EXPECT_EQ(said.find(message), said.rfind(message));
}

TEST_F(DigitalPlaybackTest, FolderOthersCanReach_IsRefused) {
    const auto folder = testing_support::TestHome() / "run" / "spindo";
    std::filesystem::create_directories(folder);
    // Set explicitly because the mode create_directories gives depends on the umask. 0755 lets
    // group and others read and enter the folder.
    chmod(folder.c_str(), 0755);
    // Opens directly, since Open would take the expected refusal for a failure. device_ stays 0,
    // so TearDown has nothing to close.
    const Opened opened = OpenCd("F:");
    EXPECT_EQ(ErrorText(opened.error),
              "The folder \"" + folder.string() + "\" can be reached by other users");
    EXPECT_TRUE(testing_support::RunningPlayers().empty());
}

}  // namespace
