#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "core/Settings.h"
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

// Saves what the panel saves at exit, the new and the old in turn, until killed.
[[noreturn]] void SaveUntilKilled() {
    try {
        for (bool fresh = true;; fresh = !fresh) {
            SavePosition(fresh ? kNewPosition : kOldPosition);
            SaveSettings(RegistryKey, fresh ? kNew : kOld);
        }
    } catch (...) {
        _exit(1);
    }
}

void SleepMicroseconds(long microseconds) {
    timespec pause{microseconds / 1000000, (microseconds % 1000000) * 1000};
    nanosleep(&pause, nullptr);
}

TEST(SettingsSaveCrashTest, AProcessKilledWhileSavingLeavesEachSaveWholeOrAbsent) {
    SavePosition(kOldPosition);
    SaveSettings(RegistryKey, kOld);
    constexpr int kRuns = 60;
    int sawNew = 0;
    for (int run = 0; run < kRuns; ++run) {
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) SaveUntilKilled();
        // Spread the kills over several saves, a little apart each run.
        SleepMicroseconds(300 + (run * 997) % 6000);
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run << ": the saving process failed";

        TUstawienia loaded = LoadSettings(RegistryKey);
        EXPECT_TRUE(loaded == kOld || loaded == kNew) << "run " << run << ": settings mixed";
        std::pair<int, int> position = LoadPosition();
        EXPECT_TRUE(position == kOldPosition || position == kNewPosition)
            << "run " << run << ": position " << position.first << "," << position.second;
        sawNew += loaded == kNew;
    }
    // The kills fell at different points of the cycle, not always at one place.
    EXPECT_GT(sawNew, 0);
    EXPECT_LT(sawNew, kRuns);

    // A later save clears what the killed saves left behind.
    SaveSettings(RegistryKey, Settings(true, "f:\\"));
    for (const auto& item :
         std::filesystem::directory_iterator(testing_support::HiveFilePath().parent_path())) {
        EXPECT_EQ(item.path().filename().string().find(".tmp-"), std::string::npos) << item.path();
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
