/*
 * Runs simulated drives on real state files, both through SimulatedDrive itself and through MCI
 * calls. The file holds the whole state of the drive, so a play started by one process goes on
 * after that process ends and can be seen or stopped from another. Several tests write a state
 * with a recorded time in the past instead of waiting for it to pass. The process tests fork
 * children with Spawn and collect them with ExitCodeOf, and the lock test uses pipes to put the
 * children's steps in order.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/drives/LockedTextFile.h"
#include "platform/drives/SimulatedDrive.h"
#include "support/MciCalls.h"
#include "support/Players.h"
#include "support/SimulatedDrives.h"
#include "support/TempHome.h"

namespace {

using platform::DriveError;
using platform::DriveFault;
using platform::DriveMode;
using platform::SimulatedDrive;
using testing_support::TestDisc;

class SimulatedDriveTest : public testing_support::DriveTest {};

// Runs `body` in a child process and returns its exit status.
template <typename Body>
pid_t Spawn(Body body) {
    // The parent gets the child's process id at once and must collect it with waitpid later. The
    // child leaves through _exit, so it neither runs on into the rest of the test nor flushes
    // output buffers copied from the parent.
    const pid_t child = fork();
    if (child == 0) _exit(body());
    return child;
}

int ExitCodeOf(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit code and gives -1, which matches none of the codes the
    // bodies return.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> FolderListing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(SimulatedDriveTest, MissingFileBecomesNewDiscClosedAndStoppedAtStart) {
    const auto path = testing_support::TestHome() / "new.state";
    // Constructing the drive is what creates the file. It exists before any state or track table
    // is read.
    SimulatedDrive drive(path);

    ASSERT_TRUE(std::filesystem::exists(path));
    const platform::DiscToc toc = drive.ReadToc();
    EXPECT_GE(toc.trackStarts.size(), 5u);
    const platform::DriveState state = drive.ReadState();
    EXPECT_EQ(state.mode, DriveMode::Stopped);
    EXPECT_EQ(state.position, toc.trackStarts.front());
    EXPECT_TRUE(drive.CanEject());
}

TEST_F(SimulatedDriveTest, MissingFolderFailsNamingTheFile) {
    const auto path = testing_support::TestHome() / "no-such-folder" / "disc.state";
    try {
        // Only a missing file is made up for, not a missing folder.
        SimulatedDrive drive(path);
        FAIL() << "opened a drive in a missing folder";
    } catch (const DriveError& error) {
        EXPECT_EQ(error.Fault(), DriveFault::Failed);
        EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
    }
}

class CorruptStateFile : public SimulatedDriveTest,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(CorruptStateFile, OpenFailsNamingTheFileAndLeavesItAlone) {
    // The drive gets a folder of its own, so the listing at the end shows only what opening it
    // left behind.
    const auto folder = testing_support::TestHome() / "drive";
    std::filesystem::create_directory(folder);
    const auto path = folder / "disc.state";
    std::filesystem::copy_file(
        std::filesystem::path(SPINDO_FIXTURES_DIR) / "simulated-drive" / GetParam(), path);
    const std::string before = testing_support::ReadFile(path);
    testing_support::SetDrives("d=sim:" + path.string());

    const mci_calls::Opened opened = mci_calls::OpenCd("D:");

    ASSERT_NE(opened.error, 0u);
    const std::string text = mci_calls::ErrorText(opened.error);
    // rfind at position 0 ties the match to the start. What follows "line " depends on the fixture
    // and is left open.
    EXPECT_EQ(
        text.rfind(
            "The simulated drive's state file \"" + path.string() + "\" cannot be used: line ", 0),
        0u)
        << text;
    EXPECT_EQ(testing_support::ReadFile(path), before);
    // The lock file beside the state file is expected to remain. Any other name, such as a
    // temporary copy, fails the test.
    EXPECT_EQ(FolderListing(folder), (std::vector<std::string>{"disc.state", "disc.state.lock"}));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CorruptStateFile,
                         ::testing::Values("not-key-value.state", "unknown-mode.state",
                                           "cut-short.state"));

TEST_F(SimulatedDriveTest, PauseHoldsThePositionAndResumeGoesOnFromIt) {
    const auto path = testing_support::TestHome() / "disc.state";
    // Playing for two seconds already.
    testing_support::WriteStateFile(
        "disc.state",
        "tracks=0,13500\nleadout=27000\nmode=playing\nposition=1000\nrecorded_at_ms=" +
            std::to_string(testing_support::NowMs() - 2000) + "\n");
    SimulatedDrive drive(path);

    drive.Pause();
    const platform::DriveState paused = drive.ReadState();
    EXPECT_EQ(paused.mode, DriveMode::Paused);
    // Two seconds of play add 150 frames to 1000, so pausing must first bring the position up to
    // date. The upper bound allows one more second for the time between writing the file and the
    // pause.
    EXPECT_GE(paused.position, 1150);
    EXPECT_LT(paused.position, 1150 + 75);
    // 50 milliseconds are nearly four frames, enough for a position that still moved to show.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(drive.ReadState().position, paused.position);

    drive.Resume();
    const platform::DriveState resumed = drive.ReadState();
    EXPECT_EQ(resumed.mode, DriveMode::Playing);
    // The paused time must not be counted, so the position goes on from where it was held, again
    // with up to a second allowed for the calls.
    EXPECT_GE(resumed.position, paused.position);
    EXPECT_LT(resumed.position, paused.position + 75);
}

TEST_F(SimulatedDriveTest, PlayingDriveStopsAtItsEnd) {
    const auto path = testing_support::WriteStateFile(
        "disc.state",
        "tracks=0,13500\nleadout=27000\nmode=playing\nposition=26000\nrecorded_at_ms=" +
            std::to_string(testing_support::NowMs() - 60'000) + "\n");
    const platform::DriveState state = testing_support::StateOf(path);
    EXPECT_EQ(state.mode, DriveMode::Stopped);
    // A minute of play would reach 26000 + 4500 = 30500, past the end. Without play_to the end is
    // the lead-out, so the drive stands there, stopped.
    EXPECT_EQ(state.position, 27000);
}

TEST_F(SimulatedDriveTest, EjectNeedsTheCapabilityAndClosingTheDoorStopsAtTheStart) {
    const auto fixed =
        testing_support::WriteStateFile("fixed.state", TestDisc("stopped", 500, "can_eject=no\n"));
    SimulatedDrive cannot(fixed);
    EXPECT_FALSE(cannot.CanEject());
    try {
        cannot.Eject();
        ADD_FAILURE() << "ejected without the capability";
    } catch (const DriveError& error) {
        EXPECT_EQ(error.Fault(), DriveFault::Unsupported);
    }
    // The refused eject must leave the state as it was, with the door still closed.
    EXPECT_EQ(cannot.ReadState().mode, DriveMode::Stopped);

    const auto tray = testing_support::WriteStateFile("tray.state", TestDisc("stopped", 500));
    SimulatedDrive drive(tray);
    drive.Eject();
    EXPECT_EQ(drive.ReadState().mode, DriveMode::Open);
    // While the door is open there is no track table to read, and asking for it is an error, not
    // an empty table.
    EXPECT_THROW(drive.ReadToc(), DriveError);
    drive.CloseDoor();
    EXPECT_EQ(drive.ReadState().mode, DriveMode::Stopped);
    // Closing the door loads the disc afresh, so the position is the start and not the 500 it had
    // before the eject.
    EXPECT_EQ(drive.ReadState().position, 0);
}

TEST_F(SimulatedDriveTest, PlayInOneProcessIsSeenPlayingFromAnother) {
    const auto path = testing_support::WriteStateFile("disc.state", TestDisc("stopped", 31500));
    testing_support::SetDrives("d=sim:" + path.string());

    // The drive list is set before the fork, so the child inherits it. The child closes its device
    // before it exits, and its exit code tells a failed open (1) from a failed play (2).
    const pid_t player = Spawn([] {
        const mci_calls::Opened opened = mci_calls::OpenCd("D:");
        if (opened.error) return 1;
        const MCIERROR played = mci_calls::Play(opened.device);
        mci_calls::Close(opened.device);
        return played ? 2 : 0;
    });
    ASSERT_EQ(ExitCodeOf(player), 0);

    const mci_calls::Opened opened = mci_calls::OpenCd("D:");
    ASSERT_EQ(opened.error, 0u);
    ASSERT_EQ(mci_calls::SetTimeFormat(opened.device, MCI_FORMAT_MILLISECONDS), 0u);
    EXPECT_EQ(mci_calls::Status(opened.device, MCI_STATUS_MODE).value, MCI_MODE_PLAY);
    // Read once and kept, because the wait below needs a fixed value to compare the moving
    // position with.
    const DWORD first = mci_calls::Status(opened.device, MCI_STATUS_POSITION).value;
    // The play goes on in the drive.
    EXPECT_TRUE(testing_support::WaitUntil(
        [&] { return mci_calls::Status(opened.device, MCI_STATUS_POSITION).value > first; },
        std::chrono::seconds(60)));
    mci_calls::Close(opened.device);
    // Positions include the 150-frame lead: (31500 + 150) * 1000 / 75 = 422000 milliseconds. A
    // smaller value would mean the play did not start from where the drive stood.
    EXPECT_GE(first, (31500u + 150u) * 1000 / 75);

    const pid_t observer =
        Spawn([&] { return testing_support::StateOf(path).mode == DriveMode::Playing ? 0 : 1; });
    EXPECT_EQ(ExitCodeOf(observer), 0);
}

// Whether the process waits for a file lock that another holds: the kernel
// lists each waiter in /proc/locks after "->".
bool WaitsForALock(pid_t pid) {
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, arrow, kind, mode, access;
        long owner = 0;
        // A waiter's line has "->" as its second field. In a holder's line the fields move up by
        // one and owner is not the process id, which is why the arrow is tested as well.
        fields >> number >> arrow >> kind >> mode >> access >> owner;
        if (arrow == "->" && owner == pid) return true;
    }
    return false;
}

TEST_F(SimulatedDriveTest, AChangeWaitsWhileAnotherProcessHoldsTheLock) {
    const auto path = testing_support::WriteStateFile("disc.state", TestDisc("playing", 1000));
    // The first pipe tells the test that the lock is held and the second tells the holder to let
    // go. Without the first, the stopper could take the lock before the holder does.
    int locked[2], release[2];
    ASSERT_EQ(pipe(locked), 0);
    ASSERT_EQ(pipe(release), 0);
    char signal = 0;

    const pid_t holder = Spawn([&] {
        platform::LockedTextFile held(path, platform::LockedTextFile::Access::Exclusive);
        // The read blocks until the test writes to the release pipe, and held stays alive until
        // this body returns, so the lock is kept for all that time.
        const bool told = write(locked[1], "l", 1) == 1 && read(release[0], &signal, 1) == 1;
        return told ? 0 : 1;
    });
    ASSERT_EQ(read(locked[0], &signal, 1), 1);
    const pid_t stopper = Spawn([&] {
        SimulatedDrive(path).Stop();
        return 0;
    });

    int status = 0;
    bool ended = false;
    EXPECT_TRUE(testing_support::WaitUntil(
        [&] {
            // WNOHANG makes this a poll. If it does collect the stopper, that child is gone and
            // cannot be waited for again, so ended is kept for the check further down.
            ended = waitpid(stopper, &status, WNOHANG) == stopper;
            return ended || WaitsForALock(stopper);
        },
        std::chrono::seconds(60)));
    EXPECT_FALSE(ended) << "the change did not wait for the lock";
    // The state is parsed straight from the file's text. It must still say playing, which shows
    // that the stop has written nothing yet.
    EXPECT_EQ(platform::ParseSimulatedDisc(testing_support::ReadFile(path)).mode,
              DriveMode::Playing);

    // The stopper can finish only after the holder lets go, so the release comes before either
    // child is waited for.
    ASSERT_EQ(write(release[1], "r", 1), 1);
    EXPECT_EQ(ExitCodeOf(holder), 0);
    if (!ended) {
        EXPECT_EQ(ExitCodeOf(stopper), 0);
    }
    EXPECT_EQ(testing_support::StateOf(path).mode, DriveMode::Stopped);
    for (int fd : {locked[0], locked[1], release[0], release[1]}) close(fd);
}

}  // namespace
