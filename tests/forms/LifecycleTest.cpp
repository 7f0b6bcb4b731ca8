/*
 * Runs the main panel from creation to the end of the program and checks what it reads from the
 * settings store and what it leaves there. Tests seed the store through SaveSettings or with raw
 * values, create the panel, change its state, and then end it through Close, a window command or
 * the session's end. Results are read back as raw type and bytes, beside the disc's mode, the
 * recorded error boxes and captured standard error. Seeding has to come before CreatePanel,
 * because the panel takes its settings from the store as it is created.
 */
#include <sys/stat.h>

#include "PanelTestSupport.h"
#include "core/Settings.h"
#include "platform/vcl/SessionEnd.h"
#include "platform/window/Screen.h"
#include "platform/window/WindowLayer.h"
#include "support/FileSizeLimit.h"
#include "support/RegistryFiles.h"
#include "support/TempHome.h"

namespace panel_tests {
namespace {

using platform::DriveMode;
using testing_support::GetRawValue;
using testing_support::PutRawValue;
using testing_support::RawValue;

// These paths are spelled out although RegistryKey exists: a test that saves through RegistryKey
// and reads back through kKey fails if the program's own key moves.
const std::string kKey = "Software\\Zubo\\Spindo2";
const std::string kWindowKey = "Software\\Zubo\\Spindo2\\Window";

// Gives the four bytes of the value as they lie in memory, the form in which raw values are
// compared. The length must be passed, since the bytes may hold zeros: 310 is 0x136, so on a
// little-endian machine it becomes 36 01 00 00.
std::string Dword(std::uint32_t value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// Reads the window's style bit and not the setting, so it shows whether the setting has reached
// the window.
bool Topmost(TForm& form) { return GetWindowLongA(form.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST; }
bool WindowManagerPlaces(TForm& form) { return platform::WindowManagerPlaces(form.Handle()); }

// The panel's designed density, so that sizes stay as laid out.
class DesignDensityScreen : public platform::ScreenBackend {
public:
    // Installs itself for its own lifetime, so it has to be declared before CreatePanel. The
    // destructor withdraws it, so that no pointer to a destroyed local object stays registered.
    DesignDensityScreen() { platform::SetScreenBackend(this); }
    ~DesignDensityScreen() override { platform::SetScreenBackend(nullptr); }
    SIZE PrimarySize() const override { return SIZE{1024, 768}; }
    int PixelsPerInch() const override { return 120; }
};

using CreationTest = PanelTest;

// Nothing is stored before the panel is created, so the settings checked here are the ones it
// falls back on.
TEST_F(CreationTest, FirstStartHasTheLayoutTheDefaultsAndTheSystemsPlace) {
    DesignDensityScreen screen;
    CreatePanel();
    EXPECT_EQ(Application->MainForm(), Form1);
    EXPECT_EQ(Form1->Caption(), " Light Spindo");
    // The last button starts at 144 and is 25 wide, which gives 169. Buttons stand 24 apart, so
    // neighbours share one pixel column.
    EXPECT_EQ(Form1->ClientWidth(), 169);
    EXPECT_EQ(Form1->ClientHeight(), 25);
    EXPECT_TRUE(Form1->KeyPreview());
    EXPECT_EQ(Form1->BorderStyle(), bsSingle);
    EXPECT_TRUE(Form1->BorderIcons().Empty());
    // With no remembered position the choice of place is left to the window manager; the next test
    // shows the opposite case.
    EXPECT_TRUE(WindowManagerPlaces(*Form1));
    EXPECT_FALSE(Topmost(*Form1));
    EXPECT_TRUE(Form1->Settings.PlayFromDefaultCDAudio);
    EXPECT_TRUE(Form1->Settings.SettingsAdvanced);
    EXPECT_FALSE(Form1->Settings.RememberWindowPosition);
    EXPECT_EQ(Form1->CurrentDrive, 0);
    EXPECT_FALSE(Form1->Paused);
    EXPECT_FALSE(Form1->RegistryWiped);

    // Rows follow the order on screen, not the button numbers: SpeedButton7 stands at 120, before
    // SpeedButton6 at 144.
    const struct {
        TSpeedButton* button;
        int left;
        const char* hint;
    } buttons[] = {{Form1->SpeedButton1, 0, "Play"},   {Form1->SpeedButton2, 24, "Next"},
                   {Form1->SpeedButton3, 48, "Pause"}, {Form1->SpeedButton4, 72, "Stop"},
                   {Form1->SpeedButton5, 96, "Eject"}, {Form1->SpeedButton7, 120, "Options"},
                   {Form1->SpeedButton6, 144, "Close"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.hint);
        EXPECT_EQ(b.button->Left(), b.left);
        EXPECT_EQ(b.button->Top(), 0);
        EXPECT_EQ(b.button->Width(), 25);
        EXPECT_EQ(b.button->Height(), 25);
        EXPECT_EQ(b.button->Hint(), b.hint);
        EXPECT_TRUE(b.button->ShowHint());
        // Were this true, the button would take ShowHint from its parent and its own value would
        // not count.
        EXPECT_FALSE(b.button->ParentShowHint());
        const TBitmap& glyph = b.button->Glyph();
        EXPECT_EQ(glyph.Width(), 16);
        EXPECT_EQ(glyph.TransparentColor(), RGB(0, 0, 0));
        // Counts the dark red pixels among the 256. More than 20 shows that a picture was really
        // loaded, without tying the test to its exact shape.
        int red = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) red += glyph.Pixel(x, y) == RGB(128, 0, 0);
        EXPECT_GT(red, 20);
    }
    // A nonzero group lets a speed button stay down after a click, and AllowAllUp lets a second
    // click release it although it is alone in its group.
    EXPECT_EQ(Form1->SpeedButton7->GroupIndex(), 1);
    EXPECT_TRUE(Form1->SpeedButton7->AllowAllUp());
}

TEST_F(CreationTest, RememberedPositionAndTopmostAreApplied) {
    TUstawienia stored;
    stored.RememberWindowPosition = true;
    stored.MainPanelAlwaysOnTop = true;
    SaveSettings(RegistryKey, stored);
    // The position lives in the Window subkey, apart from the settings structure given to
    // SaveSettings, so it is planted raw.
    PutRawValue(kWindowKey, "Left", REG_DWORD, Dword(310));
    PutRawValue(kWindowKey, "Top", REG_DWORD, Dword(220));
    CreatePanel();
    EXPECT_EQ(Form1->Left(), 310);
    EXPECT_EQ(Form1->Top(), 220);
    EXPECT_FALSE(WindowManagerPlaces(*Form1));
    EXPECT_TRUE(Topmost(*Form1));
    EXPECT_TRUE(reports.reports.empty());
}

TEST_F(CreationTest, WrongTypeInTheStoreIsReportedAndEveryOtherSettingApplies) {
    TUstawienia stored;
    stored.RememberWindowPosition = true;
    stored.MainPanelAlwaysOnTop = true;
    stored.LastDrive = "e:\\";
    SaveSettings(RegistryKey, stored);
    PutRawValue(kWindowKey, "Left", REG_DWORD, Dword(310));
    // Must follow SaveSettings, because a save writes this value as a DWORD, as the end of this
    // test shows. The string "1" is not converted: the setting stays false.
    PutRawValue(kKey, "PlayAfterLaunch", REG_SZ, "1");
    CreatePanel();
    ASSERT_NE(Form1, nullptr);
    // An ASSERT and not an EXPECT, since the next lines index the first report and would read past
    // an empty list.
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].caption, "Spindo 2.0");
    EXPECT_EQ(reports.reports[0].text, "Invalid data type for 'PlayAfterLaunch'.");
    EXPECT_EQ(Form1->Settings.LastDrive, "e:\\");
    EXPECT_TRUE(Form1->Settings.RememberWindowPosition);
    EXPECT_FALSE(Form1->Settings.PlayAfterLaunch);
    EXPECT_TRUE(Topmost(*Form1));
    // No Top was stored, and Left is applied all the same: neither the missing value nor the bad
    // one holds it back.
    EXPECT_EQ(Form1->Left(), 310);

    // The save at exit rewrites the bad value with its right type, and only it.
    Form1->Close();
    EXPECT_EQ(GetRawValue(kKey, "PlayAfterLaunch"), (RawValue{REG_DWORD, Dword(0)}));
    EXPECT_EQ(GetRawValue(kKey, "MainPanelAlwaysOnTop"), (RawValue{REG_DWORD, Dword(1)}));
    EXPECT_EQ(GetRawValue(kKey, "LastDrive"), (RawValue{REG_SZ, "e:\\"}));
    EXPECT_EQ(GetRawValue(kWindowKey, "Left"), (RawValue{REG_DWORD, Dword(310)}));
}

using CloseTest = PanelTest;

TEST_F(CloseTest, CloseStoresSettingsAndThePositionWhenRemembered) {
    TUstawienia stored;
    stored.RememberWindowPosition = true;
    SaveSettings(RegistryKey, stored);
    CreatePanel();
    Form1->Show();
    Form1->SetLeft(300);
    Form1->SetTop(200);
    Form1->Settings.LastDrive = "e:\\";
    // Calls the Close button's handler directly. As the panel is the application's main form,
    // closing it also ends the application.
    Form1->SpeedButton6Click(nullptr);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(GetRawValue(kWindowKey, "Left"), (RawValue{REG_DWORD, Dword(300)}));
    EXPECT_EQ(GetRawValue(kWindowKey, "Top"), (RawValue{REG_DWORD, Dword(200)}));
    EXPECT_EQ(GetRawValue(kKey, "LastDrive"), (RawValue{REG_SZ, "e:\\"}));
    EXPECT_EQ(GetRawValue(kKey, "RememberWindowPosition"), (RawValue{REG_DWORD, Dword(1)}));
}

// Left is planted as 10 and the panel moved to 300, so an overwritten value and a deleted one
// would both show. Top is never planted and must stay absent. The stored 0 for
// RememberWindowPosition proves that the save itself did run.
TEST_F(CloseTest, PositionNotRememberedIsNeitherWrittenNorRemoved) {
    PutRawValue(kWindowKey, "Left", REG_DWORD, Dword(10));
    CreatePanel();
    Form1->SetLeft(300);
    Form1->Close();
    EXPECT_EQ(GetRawValue(kWindowKey, "Left"), (RawValue{REG_DWORD, Dword(10)}));
    // A default RawValue stands for a value that is not in the store.
    EXPECT_EQ(GetRawValue(kWindowKey, "Top"), RawValue{});
    EXPECT_EQ(GetRawValue(kKey, "RememberWindowPosition"), (RawValue{REG_DWORD, Dword(0)}));
}

TEST_F(CloseTest, StopBeforeExitStopsTheDiscAndWipedRegistryGetsNothing) {
    for (bool wiped : {false, true}) {
        SCOPED_TRACE(wiped ? "wiped" : "not wiped");
        // Clears what the first round saved; otherwise its StopBeforeExit would still be there in
        // the wiped round, where the value is expected to be absent.
        DeleteRegistryKey(RegistryKey);
        StartD("playing");
        CreatePanel();
        Form1->Settings.StopBeforeExit = true;
        Form1->RegistryWiped = wiped;
        Form1->Close();
        EXPECT_EQ(ModeOfD(), DriveMode::Stopped);
        EXPECT_EQ(GetRawValue(kKey, "StopBeforeExit"),
                  wiped ? RawValue{} : (RawValue{REG_DWORD, Dword(1)}));
        // Each round creates a panel of its own, so the old one goes first, and Form1 is cleared
        // so that it does not point to a deleted form.
        delete Form1;
        Form1 = nullptr;
    }
}

TEST_F(CloseTest, ErrorDuringCloseKeepsThePanelOpenAndWritesNothing) {
    CreatePanel();
    Form1->Show();
    Form1->Settings.StopBeforeExit = true;
    // Choosing a drive that does not exist brings no report by itself. The error comes from the
    // close, which tries to stop the disc because StopBeforeExit is on.
    Form1->SetDrive('q');
    SendMessageA(Form1->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].text, "There is no CD drive Q:.");
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(IsWindowVisible(Form1->Handle()));
    // The disc is stopped before the settings are saved, so a failed stop leaves the store without
    // even the StopBeforeExit that was just set.
    EXPECT_EQ(GetRawValue(kKey, "StopBeforeExit"), RawValue{});

    // Once the cause is gone the panel closes.
    Form1->Settings.StopBeforeExit = false;
    SendMessageA(Form1->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(GetRawValue(kKey, "StopBeforeExit"), (RawValue{REG_DWORD, Dword(0)}));
}

// A store that cannot be written is reported once, with the file and the
// reason, and the panel still closes: the user can always end the program.
TEST_F(CloseTest, SettingsThatCannotBeSavedAreReportedOnceAndThePanelCloses) {
    TUstawienia stored;
    stored.RememberWindowPosition = true;
    SaveSettings(RegistryKey, stored);
    const std::string before = testing_support::ReadWholeFile(testing_support::HiveFilePath());
    CreatePanel();
    Form1->Show();
    Form1->SetLeft(300);
    Form1->Settings.LastDrive = "e:\\";
    {
        // The limit equals the file's present size. The save has a window position and a longer
        // LastDrive to add, so it would outgrow the limit and fails. The block ends the limit
        // before the checks run.
        testing_support::FileSizeLimit full(before.size());
        SendMessageA(Form1->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    EXPECT_TRUE(Application->Terminated());
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].text, "Failed to save the settings in \"" +
                                           testing_support::HiveFilePath().string() +
                                           "\" (File too large).");
    // A failed save must leave the earlier settings byte for byte, not a shortened file.
    EXPECT_EQ(testing_support::ReadWholeFile(testing_support::HiveFilePath()), before);
}

TEST_F(CloseTest, AStoreFolderThatCannotBeMadeIsReportedAndThePanelCloses) {
    // An ordinary file stands where a folder is needed, so nothing can be created beneath it and
    // the system answers "Not a directory".
    testing_support::WriteWholeFile(testing_support::TestHome() / "plain-file", "x");
    const std::filesystem::path config = testing_support::TestHome() / "plain-file/config";
    // Set before the panel is created, so that loading uses this path as well. The single report
    // expected below is about saving: a store that cannot be found is no error at the start.
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    CreatePanel();
    Form1->Show();
    SendMessageA(Form1->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(Application->Terminated());
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].text, "Failed to save the settings in \"" +
                                           (config / "spindo2/user.reg").string() +
                                           "\" (Not a directory).");
}

// The session ends while the panel runs: it closes as its Close does, and
// where the close would show a box and stay open, nobody can answer, so the
// settings are saved all the same, the report goes to standard error and the
// program ends.
TEST_F(CloseTest, TheSessionsEndSavesWithoutWaitingForAnAnswerWhereTheCloseWould) {
    TUstawienia stored;
    stored.RememberWindowPosition = true;
    SaveSettings(RegistryKey, stored);
    CreatePanel();
    Form1->Show();
    Form1->SetLeft(300);
    Form1->Settings.StopBeforeExit = true;
    Form1->Settings.MainPanelAlwaysOnTop = true;
    // The same failing stop that keeps the panel open in
    // ErrorDuringCloseKeepsThePanelOpenAndWritesNothing; here it must prevent neither the save nor
    // the end.
    Form1->SetDrive('q');

    testing::internal::CaptureStderr();
    // No signal is raised: the name is passed as text and comes back in the message on standard
    // error.
    platform::EndSession("SIGTERM");
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(Application->Terminated());
    // The recorder holds the reports that would have been boxes, so an empty list shows that
    // nothing waited for an answer.
    EXPECT_TRUE(reports.reports.empty());
    EXPECT_NE(said.find("the session is ending (SIGTERM)"), std::string::npos) << said;
    EXPECT_NE(said.find("Spindo 2.0: There is no CD drive Q:. (not shown in a box: the session is "
                        "ending)"),
              std::string::npos)
        << said;
    EXPECT_EQ(GetRawValue(kKey, "StopBeforeExit"), (RawValue{REG_DWORD, Dword(1)}));
    EXPECT_EQ(GetRawValue(kKey, "MainPanelAlwaysOnTop"), (RawValue{REG_DWORD, Dword(1)}));
    EXPECT_EQ(GetRawValue(kWindowKey, "Left"), (RawValue{REG_DWORD, Dword(300)}));
    // The ending state is over once EndSession returns, so later tests in the same process get
    // their error boxes again.
    EXPECT_FALSE(platform::SessionEnding());
}

TEST_F(CloseTest, TheSessionsEndStopsTheDiscAndReportsASaveThatFailsOnStandardError) {
    // Creates the settings file, so that there is something to make read-only and to compare with
    // afterwards.
    SaveSettings(RegistryKey, TUstawienia{});
    const std::string before = testing_support::ReadWholeFile(testing_support::HiveFilePath());
    StartD("playing");
    CreatePanel();
    Form1->Show();
    Form1->SetDrive('d');
    Form1->Settings.StopBeforeExit = true;
    Form1->Settings.LastDrive = "e:\\";
    // The user made the settings file read-only.
    ASSERT_EQ(chmod(testing_support::HiveFilePath().c_str(), 0444), 0);
    testing::internal::CaptureStderr();
    platform::EndSession("SIGHUP");
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(Application->Terminated());
    // The stop comes before the save, so the disc is stopped even though the save then fails.
    EXPECT_EQ(ModeOfD(), DriveMode::Stopped);
    EXPECT_TRUE(reports.reports.empty());
    EXPECT_NE(said.find("Failed to save the settings in \"" +
                        testing_support::HiveFilePath().string() + "\" (Permission denied)."),
              std::string::npos)
        << said;
    EXPECT_EQ(testing_support::ReadWholeFile(testing_support::HiveFilePath()), before);
    struct stat status {};
    ASSERT_EQ(stat(testing_support::HiveFilePath().c_str(), &status), 0);
    // The mask drops the file type and keeps the permission bits. Still 0444 means that the save
    // neither loosened the user's protection nor put a new file in its place.
    EXPECT_EQ(status.st_mode & 07777, 0444u);
}

// The session manager asks for the state before the user logs out, and the
// logging out may still be cancelled: the panel saves and goes on.
TEST_F(CloseTest, TheSessionManagersSaveStoresWhatTheCloseWouldAndTheDiscPlaysOn) {
    StartD("playing");
    TUstawienia stored;
    stored.RememberWindowPosition = true;
    SaveSettings(RegistryKey, stored);
    CreatePanel();
    Form1->Show();
    Form1->SetLeft(280);
    Form1->SetTop(150);
    Form1->SetDrive('d');
    // Changed in memory after the panel was created, so these two values can reach the store only
    // through the session save.
    Form1->Settings.StopBeforeExit = true;
    Form1->Settings.DockMainPanelToDesktopBorders = true;

    platform::SaveForSession();

    EXPECT_FALSE(Application->Terminated());
    // StopBeforeExit is on, yet the disc plays on: this save leaves out the stop that a close
    // would make.
    EXPECT_EQ(ModeOfD(), DriveMode::Playing);
    EXPECT_EQ(GetRawValue(kWindowKey, "Left"), (RawValue{REG_DWORD, Dword(280)}));
    EXPECT_EQ(GetRawValue(kWindowKey, "Top"), (RawValue{REG_DWORD, Dword(150)}));
    EXPECT_EQ(GetRawValue(kKey, "StopBeforeExit"), (RawValue{REG_DWORD, Dword(1)}));
    EXPECT_EQ(GetRawValue(kKey, "DockMainPanelToDesktopBorders"), (RawValue{REG_DWORD, Dword(1)}));
}

}  // namespace
}  // namespace panel_tests
