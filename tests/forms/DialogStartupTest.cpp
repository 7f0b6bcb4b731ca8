/*
 * Checks what building the dialog does to the panel, the drives, the taskbar and the log-on entry
 * for various stored settings. One table covers the effects of single settings, another the return
 * to the last drive; separate tests cover the drive list, playing at start-up and a log-on entry
 * that cannot be written. Drives, settings and an existing entry are prepared before the start
 * because the dialog reads them while it is built. Two tests start the panel and the dialog
 * separately, to change the surroundings in between.
 */
#include <sys/stat.h>

#include "DialogTestSupport.h"
#include "platform/vcl/SysUtils.h"
#include "support/FileSizeLimit.h"
#include "support/TempHome.h"

namespace dialog_tests {
namespace {

using testing_support::SetDrives;

// Together with the modification time this tells whether a file was left alone: a file replaced by
// a new one normally gets another inode, even if its contents are the same.
ino_t InodeOf(const std::filesystem::path& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_ino;
}

// What the dialog's construction leaves behind for one stored state.
struct StartCase {
    const char* name;
    bool firstStart;                    // nothing stored at all
    void (*stored)(TUstawienia&);       // else these settings, with SettingsAdvanced
    bool autoStartValue;                // the log-on start value exists beforehand
    std::vector<std::string> captions;  // the panel's captions set meanwhile
    bool listEnabled;
    bool topmost;
    bool docking;
    bool inTaskbar;
    bool checkBox2;
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

// Leaves the settings as Stored prepares them, for the rows and tests that need no change.
void Nothing(TUstawienia&) {}

// The first start behaves like the default-device row: both set the plain caption once and disable
// the list. In the other rows no caption is set and the list stays enabled.
const StartCase kStartCases[] = {
    {"FirstStart", true, Nothing, false, {" Light Spindo"}, false, false, false, true, false},
    {"DefaultDevice",
     false,
     [](TUstawienia& s) { s.PlayFromDefaultCDAudio = true; },
     false,
     {" Light Spindo"},
     false,
     false,
     false,
     true,
     false},
    {"AlwaysOnTop",
     false,
     [](TUstawienia& s) { s.MainPanelAlwaysOnTop = true; },
     false,
     {},
     true,
     true,
     false,
     true,
     false},
    {"Docking",
     false,
     [](TUstawienia& s) { s.DockMainPanelToDesktopBorders = true; },
     false,
     {},
     true,
     false,
     true,
     true,
     false},
    {"NoTaskbarButton",
     false,
     [](TUstawienia& s) { s.RemoveApplicationFromTaskbar = true; },
     false,
     {},
     true,
     false,
     false,
     false,
     false},
    {"LogOnValuePresent", false, Nothing, true, {}, true, false, false, true, true},
    {"LogOnValueAbsent", false, Nothing, false, {}, true, false, false, true, false},
};

class StartEffectsTest : public DialogTest, public testing::WithParamInterface<StartCase> {};

TEST_P(StartEffectsTest, TrueSettingsTakeEffectThroughTheirCheckBoxes) {
    const StartCase& c = GetParam();
    TwoDrives();
    // A first start must find no settings at all, so nothing is stored, not even defaults.
    if (!c.firstStart) Store(Stored(c.stored));
    if (c.autoStartValue) {
        // The path differs from the running program's, so the check below can tell an updated
        // entry from an untouched one.
        ASSERT_TRUE(AutoStartEntry(AutoStartName, "/old/place/spindo", 1));
    }

    StartForms();

    // Compares the whole sequence, so a drive chosen needlessly during the start shows up even if
    // the final caption is right.
    EXPECT_EQ(captionsSet, c.captions);
    EXPECT_EQ(Form1->CurrentDrive, 0);
    EXPECT_EQ(Form3->ListBox1->Enabled(), c.listEnabled);
    EXPECT_EQ(Topmost(Form1), c.topmost);
    EXPECT_EQ(Form1->Settings.DockMainPanelToDesktopBorders, c.docking);
    EXPECT_EQ(Form1->Magnet1->Active(), c.docking);
    EXPECT_EQ(IsWindowVisible(Application->Handle()) != FALSE, c.inTaskbar);
    EXPECT_EQ(Form3->CheckBox2->Checked(), c.checkBox2);
    // An existing value follows the program to where it runs now.
    EXPECT_EQ(AutoStartCommand(),
              c.autoStartValue ? std::optional(Application->ExeName()) : std::nullopt);
    EXPECT_FALSE(Form3->Visible());
    EXPECT_TRUE(reports.reports.empty());
}

// The case names become part of the test names, so they must be unique and contain no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Stored, StartEffectsTest, testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, FalseSettingsUndoNothingThePanelAlreadyHas) {
    TwoDrives();
    Store(Stored(Nothing));
    StartPanel();
    // These three lines give the panel the opposite of what the stored false settings say, before
    // the dialog exists. Starting the dialog must not apply the false values, so all three states
    // have to survive.
    SetWindowPos(Form1->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ShowWindow(Application->Handle(), SW_HIDE);
    Form1->Magnet1->SetActive(true);
    StartDialog();
    EXPECT_TRUE(Topmost(Form1));
    EXPECT_TRUE(Form1->Magnet1->Active());
    EXPECT_FALSE(IsWindowVisible(Application->Handle()));
    EXPECT_TRUE(captionsSet.empty());
}

TEST_F(DialogTest, DrivesAreTheCdDrivesFromAToYInLetterOrder) {
    const auto disc =
        testing_support::WriteStateFile("disc.state", testing_support::TestDisc("stopped", 0));
    // The letters are given out of order and include z, which must not be listed; a, f and y
    // remain.
    SetDrives("z=sim:" + disc.string() + ",f=sim:" + disc.string() + ",a=sim:" + disc.string() +
              ",y=sim:" + disc.string());
    Store(Stored(Nothing));
    StartForms();
    const TStrings& items = *Form3->ListBox1->Items();
    ASSERT_EQ(items.Count(), 3);
    EXPECT_EQ(items.Strings(0), "a:\\");
    EXPECT_EQ(items.Strings(1), "f:\\");
    EXPECT_EQ(items.Strings(2), "y:\\");
}

TEST_F(DialogTest, WithoutCdDrivesTheListStaysEmptyAndDisabled) {
    SetDrives("");
    Store(Stored(Nothing));
    StartForms();
    EXPECT_EQ(Form3->ListBox1->Items()->Count(), 0);
    EXPECT_FALSE(Form3->ListBox1->Enabled());
    // With drives present, clearing this box enables the list. Without drives the list must stay
    // disabled even after the box was switched on and off.
    Form3->CheckBox3->SetChecked(true);
    Form3->CheckBox3->SetChecked(false);
    EXPECT_FALSE(Form3->ListBox1->Enabled());
}

struct RestoreCase {
    const char* name;
    bool restore;
    bool defaultDevice;
    const char* lastDrive;
    // The selected row of the list, or -1 when none is selected.
    int selected;
    // 0 means that the default device stays chosen.
    char drive;
};

void PrintTo(const RestoreCase& c, std::ostream* out) { *out << c.name; }

// The list holds lower-case names and the comparison respects case, so "E:\\" finds nothing. With
// the default device set, the row is still selected but the drive stays 0.
const RestoreCase kRestoreCases[] = {
    {"ChosenDrive", true, false, "e:\\", 1, 'e'}, {"DefaultDeviceWins", true, true, "e:\\", 1, 0},
    {"OtherCase", true, false, "E:\\", -1, 0},    {"Empty", true, false, "", -1, 0},
    {"NotListed", true, false, "g:\\", -1, 0},    {"NotAsked", false, false, "e:\\", -1, 0},
};

class RestoreTest : public DialogTest, public testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreTest, LastDriveIsSelectedAndChosenWhenAskedFor) {
    const RestoreCase& c = GetParam();
    TwoDrives();
    TUstawienia s;
    s.RestoreLastDrive = c.restore;
    s.PlayFromDefaultCDAudio = c.defaultDevice;
    s.LastDrive = c.lastDrive;
    Store(s);
    StartForms();
    EXPECT_EQ(Form3->ListBox1->ItemIndex(), c.selected);
    EXPECT_EQ(Form1->CurrentDrive, c.drive);
    // E is the only drive that a row of the table chooses, so its caption can stand for every
    // nonzero drive.
    EXPECT_EQ(Form1->Caption(), c.drive ? " Light Spindo (E:)" : " Light Spindo");
}

INSTANTIATE_TEST_SUITE_P(Stored, RestoreTest, testing::ValuesIn(kRestoreCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, PlayAtStartUpPlaysTheRestoredDrive) {
    TwoDrives();
    TUstawienia s;
    s.RestoreLastDrive = true;
    s.LastDrive = "e:\\";
    s.PlayAfterLaunch = true;
    Store(s);
    StartForms();
    // Playing on E shows that the last drive is restored before playing starts; the other way
    // round D would play.
    EXPECT_EQ(ModeOf(driveE), platform::DriveMode::Playing);
    EXPECT_EQ(ModeOf(driveD), platform::DriveMode::Stopped);
    EXPECT_FALSE(Form1->Visible());
}

TEST_F(DialogTest, WithoutPlayAtStartUpNoDriveIsTouched) {
    TwoDrives();
    Store(Stored(Nothing));
    StartForms();
    EXPECT_EQ(ModeOf(driveD), platform::DriveMode::Stopped);
    EXPECT_EQ(ModeOf(driveE), platform::DriveMode::Stopped);
}

// Ending the start here would end every start, with no way to reach the box.
TEST_F(DialogTest, PlayAtStartUpWithoutADriveIsReportedAndTheStartGoesOn) {
    SetDrives("");
    Store(Stored([](TUstawienia& s) { s.PlayAfterLaunch = true; }));
    StartForms();
    ASSERT_NE(Form3, nullptr);
    // The box stays checked after the failure, so the setting is kept and can be turned off in the
    // dialog.
    EXPECT_TRUE(Form3->CheckBox5->Checked());
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].text, "There is no CD drive.");
}

TEST_F(DialogTest, LogOnEntryThatStartsThisProgramIsNotRewritten) {
    ASSERT_TRUE(AutoStartEntry(AutoStartName, Application->ExeName(), 1));
    const auto entry = testing_support::TestHome() / ".config/autostart/Spindo2.desktop";
    const auto before = std::filesystem::last_write_time(entry);
    // A rewrite in place would change the time, and a replacement by a new file would change the
    // inode, so both are compared.
    const auto inode = InodeOf(entry);
    StartForms();
    EXPECT_TRUE(Form3->CheckBox2->Checked());
    EXPECT_EQ(InodeOf(entry), inode);
    EXPECT_EQ(std::filesystem::last_write_time(entry), before);
}

TEST_F(DialogTest, LogOnEntryThatCannotBeRewrittenIsReportedOnceAndTheStartGoesOn) {
    ASSERT_TRUE(AutoStartEntry(AutoStartName, "/old/place/spindo", 1));
    // The panel starts on its own, so that the size limit below covers nothing but the dialog's
    // construction.
    StartPanel();
    {
        // With a limit of 0 bytes no file can take new contents, so updating the entry fails.
        testing_support::FileSizeLimit full(0);
        StartDialog();
    }
    ASSERT_NE(Form3, nullptr);
    EXPECT_TRUE(Form3->CheckBox2->Checked());
    // The failed update must leave the old entry whole, neither emptied nor removed, and so the
    // box stays checked.
    EXPECT_EQ(AutoStartCommand(), std::optional<std::string>("/old/place/spindo"));
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].text, "Failed to set data for 'Spindo2'.");
}

}  // namespace
}  // namespace dialog_tests
