#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "core/Settings.h"
#include "platform/registry/AtomicFile.h"
#include "platform/vcl/Controls.h"
#include "support/FixedScreens.h"
#include "support/RegistryFiles.h"

namespace {

// Two sets of settings that differ in every value.
TUstawienia Settings(bool flags, std::string lastDrive) {
    TUstawienia s;
    s.PlayFromDefaultCDAudio = s.RememberWindowPosition = s.MainPanelAlwaysOnTop = flags;
    s.DockMainPanelToDesktopBorders = s.RemoveApplicationFromTaskbar = flags;
    s.RestoreLastDrive = s.PlayAfterLaunch = s.StopBeforeExit = s.SettingsAdvanced = flags;
    s.LastDrive = std::move(lastDrive);
    return s;
}

const TUstawienia kOld = Settings(true, "d:\\");
const TUstawienia kNew = Settings(false, "e:\\");
const std::pair<int, int> kOldPosition{111, 222};
const std::pair<int, int> kNewPosition{-333, -444};

void SavePosition(std::pair<int, int> position) {
    TControl control(nullptr);
    control.SetBounds(position.first, position.second, 10, 10);
    SaveWindowPosition(&control, WindowRegistryKey);
}

// A screen above and left of the primary shows the new position, so that it
// loads as stored.
const std::vector<platform::MonitorArea> kScreens{
    {testing_support::kClassicScreen, testing_support::kClassicScreen},
    {{-1024, -768, 0, 0}, {-1024, -768, 0, 0}},
};

std::pair<int, int> LoadPosition() {
    testing_support::FixedScreens screens(kScreens);
    TControl control(nullptr);
    control.SetBounds(0, 0, 10, 10);
    LoadWindowPosition(&control, WindowRegistryKey);
    return {control.Left(), control.Top()};
}

// The saving process stops at each point where it may be killed: it tells the
// test where it is through one pipe and waits for leave to go on through another.
int toTest = -1;
int fromTest = -1;
constexpr char kStarting = 's';

void StopAt(char point) {
    char go = 0;
    if (write(toTest, &point, 1) != 1 || read(fromTest, &go, 1) != 1) _exit(2);
}

void StopAtStep(platform::ReplaceStep step) { StopAt(static_cast<char>('0' + int(step))); }

// Saves what the panel saves at exit, position first, stopping at every step.
[[noreturn]] void SaveStoppingAtEachStep() {
    platform::SetReplaceStepObserver(StopAtStep);
    try {
        StopAt(kStarting);
        SavePosition(kNewPosition);
        SaveSettings(RegistryKey, kNew);
    } catch (...) {
        _exit(1);
    }
    _exit(0);
}

struct Saver {
    pid_t pid = -1;
    int reports = -1;
    int leave = -1;
};

Saver StartSaver() {
    int up[2], down[2];
    if (pipe(up) != 0 || pipe(down) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        close(up[0]);
        close(down[1]);
        toTest = up[1];
        fromTest = down[0];
        SaveStoppingAtEachStep();
    }
    close(up[1]);
    close(down[0]);
    return {pid, up[0], down[1]};
}

bool IsRenamed(char point) { return point == '0' + int(platform::ReplaceStep::Renamed); }

// Whether a save stopped at point has its temporary file.
bool HasTemporary(char point) {
    return point >= '0' + int(platform::ReplaceStep::TemporaryCreated) &&
           point <= '0' + int(platform::ReplaceStep::ContentFlushed);
}

// The temporary files beside the settings file.
int Temporaries() {
    int found = 0;
    for (const auto& item :
         std::filesystem::directory_iterator(testing_support::HiveFilePath().parent_path())) {
        found += item.path().filename().string().find(".tmp-") != std::string::npos;
    }
    return found;
}

TEST(SettingsSaveCrashTest, AProcessKilledAtAnyStepOfItsSavesLeavesEachSaveWholeOrAbsent) {
    // The start, then the four steps of the position's save and the four of the
    // settings' save. Each run kills at one of them, the last run at none.
    constexpr int kStops = 9;
    for (int killAt = 1; killAt <= kStops + 1; ++killAt) {
        SavePosition(kOldPosition);
        SaveSettings(RegistryKey, kOld);
        const int leftBefore = Temporaries();

        Saver saver = StartSaver();
        ASSERT_GT(saver.pid, 0);
        int stops = 0;
        int renamed = 0;
        char point = 0;
        while (read(saver.reports, &point, 1) == 1) {
            ++stops;
            renamed += IsRenamed(point);
            if (stops == killAt) break;
            ASSERT_EQ(write(saver.leave, "g", 1), 1);
        }
        const bool killed = killAt <= kStops;
        if (killed) {
            ASSERT_EQ(kill(saver.pid, SIGKILL), 0);
        }
        close(saver.leave);
        char more = 0;
        EXPECT_EQ(read(saver.reports, &more, 1), 0) << "kill at " << killAt << ": a stop too many";
        close(saver.reports);
        int status = 0;
        ASSERT_EQ(waitpid(saver.pid, &status, 0), saver.pid);
        EXPECT_EQ(stops, killed ? killAt : kStops);
        if (killed) {
            ASSERT_TRUE(WIFSIGNALED(status)) << "kill at " << killAt << ": the save failed";
        } else {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        // A save that changes the file first clears what killed saves left
        // behind; one killed in its middle leaves its own temporary file.
        const int left = killed && stops == 1 ? leftBefore : killed && HasTemporary(point) ? 1 : 0;
        EXPECT_EQ(Temporaries(), left) << "kill at " << killAt;

        // The position's save is the first to be renamed into place.
        EXPECT_EQ(LoadPosition(), renamed >= 1 ? kNewPosition : kOldPosition)
            << "kill at " << killAt;
        EXPECT_TRUE(LoadSettings(RegistryKey) == (renamed >= 2 ? kNew : kOld))
            << "kill at " << killAt;
    }
}

TEST(SettingsSaveCrashTest, TwoPanelsSavingTheirPositionsAtOnceStoreOnePanelsLeftAndTop) {
    constexpr int kSaves = 25;
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        try {
            for (int i = 0; i < kSaves; ++i) SavePosition(kNewPosition);
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    for (int i = 0; i < kSaves; ++i) {
        SavePosition(kOldPosition);
        std::pair<int, int> position = LoadPosition();
        EXPECT_TRUE(position == kOldPosition || position == kNewPosition)
            << position.first << "," << position.second;
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::pair<int, int> position = LoadPosition();
    EXPECT_TRUE(position == kOldPosition || position == kNewPosition);
}

}  // namespace
