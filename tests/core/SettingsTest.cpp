/*
 * Checks how settings, window position and the autostart entry are stored and read back. Most
 * tests put raw typed bytes into the store or read them out directly, so the load and save calls
 * under test are checked against exact stored data and not only against each other. Window tests
 * add a control that logs its moves, and tests with bad data add a recorder for the reported
 * errors. Tests expect to start from an empty store, and screens or recorders must be set up
 * before the call they are to affect.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/SysUtils.h"
#include "support/ErrorReportRecorder.h"
#include "support/FixedScreens.h"
#include "support/RegistryFiles.h"
#include "support/TempHome.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GetRawValue;
using testing_support::PutRawValue;
using testing_support::RawValue;

// The raw helpers take the path without the leading backslash that RegistryKey carries; both forms
// reach the same key.
const std::string kKey = "Software\\Zubo\\Spindo2";
const std::string kWindowKey = "Software\\Zubo\\Spindo2\\Window";
// A DWORD is stored as four bytes, lowest first. The explicit length is needed because a string
// built from the bare literal would end at the first zero byte.
const std::string kOne = std::string("\x01\0\0\0", 4);
const std::string kZero = std::string(4, '\0');

// The order must match Flags() below: tests pair kFlagNames[i] with element i of its result, so a
// new flag has to go into the same place in both.
const char* const kFlagNames[] = {"PlayFromDefaultCDAudio",
                                  "RememberWindowPosition",
                                  "MainPanelAlwaysOnTop",
                                  "DockMainPanelToDesktopBorders",
                                  "RemoveApplicationFromTaskbar",
                                  "RestoreLastDrive",
                                  "PlayAfterLaunch",
                                  "StopBeforeExit",
                                  "SettingsAdvanced"};

// The flags in store order, to compare whole records at once.
std::vector<bool> Flags(const TUstawienia& s) {
    return {s.PlayFromDefaultCDAudio,
            s.RememberWindowPosition,
            s.MainPanelAlwaysOnTop,
            s.DockMainPanelToDesktopBorders,
            s.RemoveApplicationFromTaskbar,
            s.RestoreLastDrive,
            s.PlayAfterLaunch,
            s.StopBeforeExit,
            s.SettingsAdvanced};
}

// Stored data is found by these exact strings, so a changed one would leave a user's earlier
// settings or autostart entry behind unread.
TEST(SettingsTest, KeyNamesAreTheProgramsOwn) {
    EXPECT_EQ(RegistryKey, "\\Software\\Zubo\\Spindo2");
    EXPECT_EQ(WindowRegistryKey, "\\Software\\Zubo\\Spindo2\\Window");
    EXPECT_EQ(AutoStartName, "Spindo2");
}

// With no key at all, the first and last flags are true and the rest false. Loading must also
// leave the disk alone, hence the check that no file appeared.
TEST(SettingsTest, LoadSettings_FirstStartPlaysFromTheDefaultDeviceWithAdvancedShown) {
    TUstawienia settings = LoadSettings(RegistryKey);
    EXPECT_EQ(Flags(settings),
              (std::vector<bool>{true, false, false, false, false, false, false, false, true}));
    EXPECT_EQ(settings.LastDrive, "");
    EXPECT_FALSE(fs::exists(testing_support::HiveFilePath()));
}

TEST(SettingsTest, LoadSettings_EmptyKeyGivesEveryFlagFalseButSettingsAdvanced) {
    // An unrelated value makes the key exist while it holds none of the settings.
    // PlayFromDefaultCDAudio then reads false, unlike on a first start, where the missing key
    // makes it true.
    PutRawValue(kKey, "Unrelated", REG_DWORD, kOne);
    TUstawienia settings = LoadSettings(RegistryKey);
    EXPECT_EQ(Flags(settings),
              (std::vector<bool>{false, false, false, false, false, false, false, false, true}));
    EXPECT_EQ(settings.LastDrive, "");
}

TEST(SettingsTest, SaveSettings_WritesEveryValueWithExactTypeAndSizeAndLoadsBack) {
    // A mix of true and false flags, so that a value written under a neighbour's name would show
    // up.
    TUstawienia saved;
    saved.RememberWindowPosition = true;
    saved.DockMainPanelToDesktopBorders = true;
    saved.PlayAfterLaunch = true;
    saved.SettingsAdvanced = true;
    saved.LastDrive = "e:\\";

    SaveSettings(RegistryKey, saved);

    std::vector<bool> expected = Flags(saved);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Type and bytes are compared together, so a flag saved as text or with another size fails
        // here even if it would load back correctly.
        EXPECT_EQ(GetRawValue(kKey, kFlagNames[i]),
                  (RawValue{REG_DWORD, expected[i] ? kOne : kZero}))
            << kFlagNames[i];
    }
    EXPECT_EQ(GetRawValue(kKey, "LastDrive"), (RawValue{REG_SZ, "e:\\"}));
    TUstawienia loaded = LoadSettings(RegistryKey);
    EXPECT_EQ(Flags(loaded), expected);
    EXPECT_EQ(loaded.LastDrive, "e:\\");
}

TEST(SettingsTest, SaveSettings_EmptyLastDriveIsAnEmptyTextAndLoadsBackEmpty) {
    SaveSettings(RegistryKey, LoadSettings(RegistryKey));
    // An empty text still has its type, which sets it apart from RawValue{}, the result for a
    // value that is not there.
    EXPECT_EQ(GetRawValue(kKey, "LastDrive"), (RawValue{REG_SZ, ""}));
    EXPECT_EQ(LoadSettings(RegistryKey).LastDrive, "");
}

TEST(SettingsTest, LoadSettings_AnyNonZeroIsTrueAndIsSavedBackAsOne) {
    // The stored 2 becomes a plain true on loading, so the number itself is gone and saving writes
    // 1.
    PutRawValue(kKey, "PlayFromDefaultCDAudio", REG_DWORD, std::string("\x02\0\0\0", 4));
    TUstawienia settings = LoadSettings(RegistryKey);
    EXPECT_TRUE(settings.PlayFromDefaultCDAudio);
    SaveSettings(RegistryKey, settings);
    EXPECT_EQ(GetRawValue(kKey, "PlayFromDefaultCDAudio"), (RawValue{REG_DWORD, kOne}));
}

// A change dropped without a word would be lost without the user knowing.
TEST(SettingsTest, SaveSettings_WhereTheKeyCannotBeCreatedRaisesWithTheFileAndTheReason) {
    // A plain file stands where a folder is needed, so nothing can be created below it and the
    // system answers "Not a directory".
    testing_support::WriteWholeFile(testing_support::TestHome() / "plain-file", "x");
    const fs::path config = testing_support::TestHome() / "plain-file/config";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    try {
        SaveSettings(RegistryKey, TUstawienia{});
        FAIL() << "saved";
    } catch (const ERegistryException& error) {
        EXPECT_EQ(error.Message(), "Failed to save the settings in \"" +
                                       (config / "spindo2/user.reg").string() +
                                       "\" (Not a directory)");
    }
    // Loading from the same impossible place does not raise: it acts as on a first start, where
    // the first flag is true.
    EXPECT_EQ(Flags(LoadSettings(RegistryKey))[0], true);
}

// One stored value that replaces a good one, with what loading should then report and return. In
// rows about LastDrive the flag field is not consulted, since no flag has that name.
struct BadValue {
    // Also becomes the end of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* label;
    const char* name;
    DWORD type;
    std::string data;
    std::string report;  // "" when it loads
    bool flag;           // a bad flag's value: as if missing
    std::string lastDrive;
};
// GoogleTest finds this by argument type and prints the label in place of the struct's raw bytes.
void PrintTo(const BadValue& param, std::ostream* out) { *out << param.label; }

class LoadSettingsWith : public ::testing::TestWithParam<BadValue> {};

// One value that cannot be read costs only itself: every other setting loads.
TEST_P(LoadSettingsWith, BadValueIsReportedAndReadsAsMissing) {
    const BadValue& bad = GetParam();
    // Good values go in first and the bad one last, so it overwrites its own entry and leaves the
    // others intact.
    for (const char* name : kFlagNames) PutRawValue(kKey, name, REG_DWORD, kOne);
    PutRawValue(kKey, "LastDrive", REG_SZ, "e:\\");
    PutRawValue(kKey, bad.name, bad.type, bad.data);
    testing_support::ErrorReportRecorder reports;

    TUstawienia settings = LoadSettings(RegistryKey);

    std::vector<bool> flags = Flags(settings);
    // The std::string makes this a comparison of text; two char pointers would be compared by
    // address.
    for (std::size_t i = 0; i < flags.size(); ++i)
        EXPECT_EQ(flags[i], kFlagNames[i] == std::string(bad.name) ? bad.flag : true)
            << kFlagNames[i];
    EXPECT_EQ(settings.LastDrive, bad.lastDrive);
    if (bad.report.empty()) {
        EXPECT_TRUE(reports.reports.empty());
    } else {
        // An assert, because the next line indexes the first report and must not run when there is
        // none.
        ASSERT_EQ(reports.reports.size(), 1u);
        EXPECT_EQ(reports.reports[0].text, bad.report + ".");
    }
}

// The expected report depends on size as well as type. Data longer than a DWORD's four bytes, such
// as "12345" or a QWORD, fails to be fetched; data that fits, such as "1" or four binary bytes, is
// fetched and then refused for its type. SettingsAdvanced still reads true because that is its
// value when missing. For LastDrive, an empty binary passes as empty text, %DRIVE% stays
// unexpanded, and the seven bytes with a zero in the middle load only up to it, as d:\.
INSTANTIATE_TEST_SUITE_P(
    StoredValues, LoadSettingsWith,
    ::testing::Values(BadValue{"FlagAsOneCharText", "RememberWindowPosition", REG_SZ, "1",
                               "Invalid data type for 'RememberWindowPosition'", false, "e:\\"},
                      BadValue{"FlagAsLongText", "StopBeforeExit", REG_SZ, "12345",
                               "Failed to get data for 'StopBeforeExit'", false, "e:\\"},
                      BadValue{"FlagAsQword", "SettingsAdvanced", REG_QWORD, std::string(8, '\0'),
                               "Failed to get data for 'SettingsAdvanced'", true, "e:\\"},
                      BadValue{"FlagAsBinary", "PlayAfterLaunch", REG_BINARY, kOne,
                               "Invalid data type for 'PlayAfterLaunch'", false, "e:\\"},
                      BadValue{"LastDriveAsDword", "LastDrive", REG_DWORD, kOne,
                               "Invalid data type for 'LastDrive'", false, ""},
                      BadValue{"LastDriveAsEmptyBinary", "LastDrive", REG_BINARY, "", "", false,
                               ""},
                      BadValue{"LastDriveExpandable", "LastDrive", REG_EXPAND_SZ, "%DRIVE%", "",
                               false, "%DRIVE%"},
                      BadValue{"LastDriveWithZero", "LastDrive", REG_SZ,
                               std::string("d:\\\0e:\\", 7), "", false, "d:\\"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SettingsTest, SaveSettings_RewritesABadValueWithItsRightTypeAndKeepsTheOthers) {
    PutRawValue(kKey, "PlayFromDefaultCDAudio", REG_SZ, "yes");
    PutRawValue(kKey, "MainPanelAlwaysOnTop", REG_DWORD, kOne);
    PutRawValue(kKey, "LastDrive", REG_SZ, "e:\\");
    testing_support::ErrorReportRecorder reports;
    SaveSettings(RegistryKey, LoadSettings(RegistryKey));
    EXPECT_EQ(GetRawValue(kKey, "PlayFromDefaultCDAudio"), (RawValue{REG_DWORD, kZero}));
    EXPECT_EQ(GetRawValue(kKey, "MainPanelAlwaysOnTop"), (RawValue{REG_DWORD, kOne}));
    EXPECT_EQ(GetRawValue(kKey, "LastDrive"), (RawValue{REG_SZ, "e:\\"}));
    // Only the wrongly typed value is reported. The seven flags that are not stored at all read as
    // missing without a report, and saving adds none.
    EXPECT_EQ(reports.reports.size(), 1u);
}

// Records the moves a window makes, in order.
class RecordingControl : public TControl {
public:
    RecordingControl() : TControl(nullptr) {}
    void SetBounds(int left, int top, int width, int height) override {
        // The comparison has to come before the base call, which updates Left() and Top(). Only
        // real changes are logged, and a call that changes both logs left first.
        if (left != Left()) moves.push_back("left " + std::to_string(left));
        if (top != Top()) moves.push_back("top " + std::to_string(top));
        TControl::SetBounds(left, top, width, height);
    }
    std::vector<std::string> moves;
};

// A monitor left of the primary shows negative places.
const std::vector<platform::MonitorArea> kLeftHandScreen{
    {testing_support::kClassicScreen, testing_support::kClassicScreen},
    {{-1280, 0, 0, 1024}, {-1280, 0, 0, 1024}},
};

TEST(SettingsTest, LoadWindowPosition_MovesLeftThenTop) {
    // Top is stored before Left, so the expected order of moves cannot come from the order of
    // storage. The bytes 0x64 and 0x0a are 100 and 10.
    PutRawValue(kWindowKey, "Top", REG_DWORD, std::string("\x64\0\0\0", 4));
    PutRawValue(kWindowKey, "Left", REG_DWORD, std::string("\x0a\0\0\0", 4));
    RecordingControl control;
    LoadWindowPosition(&control, WindowRegistryKey);
    EXPECT_EQ(control.moves, (std::vector<std::string>{"left 10", "top 100"}));
}

TEST(SettingsTest, LoadWindowPosition_OnlyLeftStoredKeepsTheTop) {
    PutRawValue(kWindowKey, "Left", REG_DWORD, std::string("\x0a\0\0\0", 4));
    RecordingControl control;
    // The qualified call skips the override, so placing the control at 77 does not itself appear
    // among the moves.
    control.TControl::SetBounds(0, 77, 0, 0);
    LoadWindowPosition(&control, WindowRegistryKey);
    EXPECT_EQ(control.moves, (std::vector<std::string>{"left 10"}));
    EXPECT_EQ(control.Top(), 77);
}

TEST(SettingsTest, LoadWindowPosition_MissingKeyMovesNothing) {
    RecordingControl control;
    LoadWindowPosition(&control, WindowRegistryKey);
    EXPECT_TRUE(control.moves.empty());
}

TEST(SettingsTest, SaveWindowPosition_NegativeLeftIsTwosComplementAndRestoresNegative) {
    // The second screen spans x from -1280 to 0, so -300 is a visible place and can be restored
    // unchanged.
    testing_support::FixedScreens screens(kLeftHandScreen);
    RecordingControl saved;
    saved.SetLeft(-300);
    saved.SetTop(20);
    SaveWindowPosition(&saved, WindowRegistryKey);
    // -300 is 0xFFFFFED4 in 32 bits, stored lowest byte first as D4 FE FF FF. With no zero byte in
    // it, the literal needs no explicit length.
    EXPECT_EQ(GetRawValue(kWindowKey, "Left"), (RawValue{REG_DWORD, "\xD4\xFE\xFF\xFF"}));

    // A fresh control, so that the position can only have come from the store.
    RecordingControl restored;
    LoadWindowPosition(&restored, WindowRegistryKey);
    EXPECT_EQ(restored.Left(), -300);
    EXPECT_EQ(restored.Top(), 20);
}

TEST(SettingsTest, LoadWindowPosition_WrongTypeIsReportedAndTheOtherCoordinateApplies) {
    // The text looks like a number but is not converted: Left counts as missing and the control
    // keeps its own, while Top still moves it.
    PutRawValue(kWindowKey, "Left", REG_SZ, "10");
    PutRawValue(kWindowKey, "Top", REG_DWORD, std::string("\x64\0\0\0", 4));
    testing_support::ErrorReportRecorder reports;
    RecordingControl control;
    LoadWindowPosition(&control, WindowRegistryKey);
    EXPECT_EQ(control.moves, (std::vector<std::string>{"top 100"}));
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].text, "Invalid data type for 'Left'.");
}

TEST(SettingsTest, DeleteRegistryKey_TakesTheWindowSubkeyAndSecondCallReturnsFalse) {
    SaveSettings(RegistryKey, LoadSettings(RegistryKey));
    RecordingControl control;
    SaveWindowPosition(&control, WindowRegistryKey);

    EXPECT_TRUE(DeleteRegistryKey(RegistryKey));

    // RawValue{} stands for no value, so both the subkey's and the key's own contents are gone.
    EXPECT_EQ(GetRawValue(kWindowKey, "Left"), RawValue{});
    EXPECT_EQ(GetRawValue(kKey, "LastDrive"), RawValue{});
    EXPECT_FALSE(DeleteRegistryKey(RegistryKey));
    HKEY parent = nullptr;
    // The parent key must survive the deletion; only the program's own branch may go.
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Zubo", 0, KEY_ALL_ACCESS, &parent),
              ERROR_SUCCESS);
    RegCloseKey(parent);
}

// The steps run in order on one shared entry, each starting from what the one before left. Mode 0
// asks whether the entry exists, 1 writes it and 2 deletes it; the result of 2 is true even when
// there was nothing to delete.
TEST(SettingsTest, AutoStartEntry_ModesQueryWriteAndDelete) {
    struct Step {
        int mode;
        const char* data;
        bool result;
        bool existsAfter;
    };
    const Step steps[] = {
        {0, "", false, false},
        {2, "", true, false},  // deleting a missing value is no error
        {1, "/usr/bin/spindo", true, true},
        {0, "", true, true},
        {7, "", true, true},  // an unknown mode does nothing
        {1, "/opt/spindo", true, true},
        {2, "", true, false},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(AutoStartEntry(AutoStartName, step.data, step.mode), step.result)
            << "mode " << step.mode;
        // A query changes nothing, so it can check the state after each step without disturbing
        // the next.
        EXPECT_EQ(AutoStartEntry(AutoStartName, "", 0), step.existsAfter) << "mode " << step.mode;
    }
}

TEST(SettingsTest, AutoStartEntry_QueryIsTrueForAValueHoldingAnotherProgram) {
    // The entry is a desktop file named after the value in the autostart folder. Written by hand
    // with another program in Exec, it shows that the query looks at existence and not at the
    // command.
    testing_support::WriteWholeFile(
        fs::path(getenv("XDG_CONFIG_HOME")) / "autostart/Spindo2.desktop",
        "[Desktop Entry]\nType=Application\nName=Spindo2\nExec=/somebody/else\n");
    EXPECT_TRUE(AutoStartEntry(AutoStartName, "", 0));
}

TEST(SettingsTest, AutoStartEntry_FalseInEveryModeWhenTheRunKeyCannotBeOpened) {
    fs::path folder = fs::path(getenv("XDG_CONFIG_HOME")) / "autostart";
    testing_support::WriteWholeFile(folder, "not a folder");
    // Mode 3 is unknown and would return true if the key could be opened, as mode 7 does above;
    // here the failed opening decides the result for every mode tried.
    for (int mode : {0, 1, 2, 3}) EXPECT_FALSE(AutoStartEntry(AutoStartName, "/x", mode)) << mode;
    // The file in the folder's place must be neither replaced nor removed by the write and delete
    // modes.
    EXPECT_EQ(testing_support::ReadWholeFile(folder), "not a folder");
}

TEST(SettingsTest, WindowsExportLoadsAsTheUserLeftIt) {
    testing_support::FixedScreens screens(kLeftHandScreen);
    // copy_file creates no folders and fails if the target already exists, so the folder is made
    // first and the store must still be absent.
    fs::create_directories(testing_support::HiveFilePath().parent_path());
    fs::copy_file(fs::path(SPINDO_FIXTURES_DIR) / "windows-export.reg",
                  testing_support::HiveFilePath());
    TUstawienia settings = LoadSettings(RegistryKey);
    // These flags differ from the first-start defaults at both ends, so a file that was silently
    // ignored could not pass.
    EXPECT_EQ(Flags(settings),
              (std::vector<bool>{false, true, true, true, false, true, false, true, false}));
    EXPECT_EQ(settings.LastDrive, "e:\\");
    RecordingControl control;
    LoadWindowPosition(&control, WindowRegistryKey);
    EXPECT_EQ(control.Left(), -300);
    EXPECT_EQ(control.Top(), 100);
}

}  // namespace
