#include <QTest>
#include <fstream>

#include "DialogTestSupport.h"
#include "platform/window/NativeWindow.h"
#include "platform/window/TaskbarButtons.h"
#include "support/ReadOnlyFolder.h"
#include "support/RegistryFiles.h"
#include "support/TempHome.h"
#include "support/UrlOpenerRecorder.h"

namespace dialog_tests {
namespace {

class HandlersTest : public DialogTest {
protected:
    // Drives and settings have to be in place before StartForms, because the dialog reads both
    // while it is built.
    void SetUp() override {
        DialogTest::SetUp();
        TwoDrives();
        Store(Stored([](TUstawienia&) {}));
        StartForms();
    }
    QWidget* Native(TForm* form) { return platform::NativeWindowOf(form->Handle()); }
    // Clicks a control of the dialog as the user does.
    void ClickOn(const TControl& control, int x, int y) {
        // x and y count from the control's corner. The point goes from client to screen
        // coordinates and then, less the form's position, to window coordinates.
        POINT p{control.Left() + x, control.Top() + y};
        ClientToScreen(Form3->Handle(), &p);
        QTest::mouseClick(Native(Form3), Qt::LeftButton, Qt::NoModifier,
                          QPoint(p.x - Form3->Left(), p.y - Form3->Top()));
    }
};

TEST_F(HandlersTest, ChoosingADriveByMouseSendsLaterCommandsToIt) {
    Form3->Show();
    // With a 2-pixel edge and rows of 16 pixels, y = 26 falls in the middle of the second row,
    // which is drive E.
    ClickOn(*Form3->ListBox1, 20, 2 + 16 + 8);
    EXPECT_EQ(Form1->CurrentDrive, 'e');
    EXPECT_EQ(Form1->Caption(), " Light Spindo (E:)");
    Form1->SpeedButton1Click(nullptr);
    EXPECT_EQ(ModeOf(driveE), platform::DriveMode::Playing);
    EXPECT_EQ(ModeOf(driveD), platform::DriveMode::Stopped);
}

TEST_F(HandlersTest, DefaultDeviceBoxSwitchesTheListAndChoosesOnlyWhenTurnedOn) {
    Form3->CheckBox3->SetChecked(false);
    EXPECT_TRUE(Form3->ListBox1->Enabled());
    Form3->ListBox1->SetItemIndex(1);
    Form3->CheckBox3->SetChecked(true);
    EXPECT_FALSE(Form3->ListBox1->Enabled());
    EXPECT_EQ(Form1->CurrentDrive, 0);
    // Set on the panel directly, so the next step can show that clearing the box leaves the drive
    // alone; a handler that chose the default again would give 0.
    Form1->SetDrive('e');
    Form3->CheckBox3->SetChecked(false);
    EXPECT_EQ(Form1->CurrentDrive, 'e');
}

TEST_F(HandlersTest, AlwaysOnTopBoxMovesThePanelInAndOutOfTheTopLayer) {
    // The box starts cleared, so on has to come first for both passes to be real changes.
    for (bool on : {true, false}) {
        Form3->CheckBox4->SetChecked(on);
        EXPECT_EQ(Topmost(Form1), on);
        EXPECT_EQ(Form1->Settings.MainPanelAlwaysOnTop, on);
    }
}

TEST_F(HandlersTest, AlwaysOnTopChangedByTheDesktopTurnsTheBoxAndIsStoredAtExit) {
    Form1->Show();
    platform::NativeWindow* panel = platform::NativeWindowOf(Form1->Handle());
    Form3->CheckBox4->SetChecked(true);
    // The window system shows the box's request, then the user lets the panel
    // go and keeps it above again from the desktop's window menu.
    panel->ShownStaysOnTop(true);
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "kept above" : "let go");
        panel->ShownStaysOnTop(on);
        EXPECT_EQ(Form3->CheckBox4->Checked(), on);
        EXPECT_EQ(Form1->Settings.MainPanelAlwaysOnTop, on);
        EXPECT_EQ(Topmost(Form1), on);
    }
    panel->ShownStaysOnTop(false);
    Form1->Close();
    EXPECT_FALSE(LoadSettings(RegistryKey).MainPanelAlwaysOnTop);
}

TEST_F(HandlersTest, DockingBoxSwitchesTheSettingAndThePanelsDockingAtOnce) {
    for (bool on : {true, false}) {
        Form3->CheckBox9->SetChecked(on);
        EXPECT_EQ(Form1->Settings.DockMainPanelToDesktopBorders, on);
        EXPECT_EQ(Form1->Magnet1->Active(), on);
    }
}

TEST_F(HandlersTest, TaskbarBoxTakesTheShownPanelOutAndBackAtOnce) {
    Form1->Show();
    Form3->CheckBox10->SetChecked(true);
    // The taskbar button depends on two windows, the application's own and the panel's, and both
    // have to change together.
    EXPECT_FALSE(IsWindowVisible(Application->Handle()));
    EXPECT_TRUE(platform::WindowSkipsTaskbar(Form1->Handle()));
    Form3->CheckBox10->SetChecked(false);
    EXPECT_TRUE(IsWindowVisible(Application->Handle()));
    EXPECT_FALSE(platform::WindowSkipsTaskbar(Form1->Handle()));
}

TEST_F(HandlersTest, LogOnBoxWritesAndRemovesTheAutostartEntry) {
    Form3->CheckBox2->SetChecked(true);
    EXPECT_EQ(AutoStartCommand(), Application->ExeName());
    Form3->CheckBox2->SetChecked(false);
    EXPECT_EQ(AutoStartCommand(), std::nullopt);
}

TEST_F(HandlersTest, LogOnBoxThatCannotReachTheAutostartFolderTurnsBackOff) {
    const auto folder = testing_support::TestHome() / ".config" / "autostart";
    std::filesystem::remove_all(folder);
    // A plain file now takes the folder's path, so the folder can be neither opened nor created.
    // The temporary stream closes at the end of the statement, before the box is checked.
    std::ofstream(folder) << "not a folder";
    Form3->CheckBox2->SetChecked(true);
    EXPECT_FALSE(Form3->CheckBox2->Checked());
    // This failure shows only in the box turning back off; an entry that cannot be written inside
    // an existing folder is reported, as the next test shows.
    EXPECT_TRUE(reports.reports.empty());
}

std::filesystem::path AutostartFolder() {
    return testing_support::TestHome() / ".config" / "autostart";
}

TEST_F(HandlersTest, LogOnEntryThatCannotBeWrittenIsReportedAndTheBoxTurnsBackOff) {
    // The folder must exist first, so that the failure comes from writing the entry and not from
    // reaching the folder.
    std::filesystem::create_directories(AutostartFolder());
    {
        testing_support::ReadOnlyFolder readOnly(AutostartFolder());
        Form3->CheckBox2->SetChecked(true);
    }
    EXPECT_FALSE(Form3->CheckBox2->Checked());
    EXPECT_EQ(AutoStartCommand(), std::nullopt);
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].text, "Failed to set data for 'Spindo2'.");
}

TEST_F(HandlersTest, LogOnEntryThatCannotBeRemovedIsReportedAndTheBoxStaysOn) {
    Form3->CheckBox2->SetChecked(true);
    ASSERT_EQ(AutoStartCommand(), Application->ExeName());
    {
        testing_support::ReadOnlyFolder readOnly(AutostartFolder());
        Form3->CheckBox2->SetChecked(false);
    }
    // The box goes back to match the entry, which is still there.
    EXPECT_TRUE(Form3->CheckBox2->Checked());
    EXPECT_EQ(AutoStartCommand(), Application->ExeName());
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].text, "Failed to remove the log-on start entry \"" +
                                           (AutostartFolder() / "Spindo2.desktop").string() +
                                           "\" (Permission denied).");
}

TEST_F(HandlersTest, WipeThatCannotBeSavedIsReportedAndTheExitStillStoresTheSettings) {
    Form3->CheckBox2->SetChecked(true);
    ASSERT_TRUE(SettingsKeyExists());
    const std::filesystem::path store = testing_support::HiveFilePath();
    {
        // Saving fails while the store's folder is read-only, but the log-on entry lies elsewhere
        // and can still be removed.
        testing_support::ReadOnlyFolder readOnly(store.parent_path());
        Form3->Button1Click(nullptr);
    }
    // Must stay false after a failed wipe, because a set flag would keep the exit from storing the
    // settings.
    EXPECT_FALSE(Form1->RegistryWiped);
    EXPECT_TRUE(SettingsKeyExists());
    // The part that could be removed is gone.
    EXPECT_EQ(AutoStartCommand(), std::nullopt);
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].text,
              "Failed to save the settings in \"" + store.string() + "\" (Permission denied).");

    // Changed after the failed wipe, so reading it back proves that the exit wrote the settings
    // anew and that the old contents were not merely left over.
    Form3->CheckBox7->SetChecked(true);
    Form1->Close();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(LoadSettings(RegistryKey).RestoreLastDrive);
}

TEST_F(HandlersTest, WipeRemovesEverythingAndTheExitStoresNothingButStillStops) {
    Form3->CheckBox2->SetChecked(true);
    Form3->CheckBox6->SetChecked(true);
    Form1->SpeedButton1Click(nullptr);
    ASSERT_EQ(ModeOf(driveD), platform::DriveMode::Playing);
    ASSERT_TRUE(SettingsKeyExists());

    Form3->Button1Click(nullptr);
    EXPECT_FALSE(SettingsKeyExists());
    EXPECT_EQ(AutoStartCommand(), std::nullopt);
    EXPECT_TRUE(Form1->RegistryWiped);
    // The wipe removes the log-on entry but does not touch the box that stands for it.
    EXPECT_TRUE(Form3->CheckBox2->Checked());

    Form1->Close();
    EXPECT_TRUE(Application->Terminated());
    // Stopping the drive on exit still works after a wipe, although nothing is stored any more.
    EXPECT_EQ(ModeOf(driveD), platform::DriveMode::Stopped);
    EXPECT_FALSE(SettingsKeyExists());
}

TEST_F(HandlersTest, ExitClosesThePanelWhichStoresTheDialogsState) {
    Form3->CheckBox1->SetChecked(true);
    Form3->ListBox1->SetItemIndex(1);
    Form3->Button2Click(nullptr);
    // The panel reads the dialog's controls as it closes, so the three changes above must come
    // before this call.
    Form3->Button4Click(nullptr);
    EXPECT_TRUE(Application->Terminated());
    const TUstawienia stored = LoadSettings(RegistryKey);
    EXPECT_TRUE(stored.RememberWindowPosition);
    EXPECT_EQ(stored.LastDrive, "e:\\");
    EXPECT_FALSE(stored.SettingsAdvanced);
}

TEST_F(HandlersTest, EscAndSixHideTheDialogAndReleaseTheOptionsButton) {
    Form1->Show();
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_6}) {
        SCOPED_TRACE(key);
        QTest::keyClick(Native(Form1), Qt::Key_6);
        ASSERT_TRUE(Form3->Visible());
        EXPECT_TRUE(Form1->SpeedButton7->Down());
        // A key without a function must leave the dialog open, so that hiding is tied to the two
        // tested keys.
        QTest::keyClick(Native(Form3), Qt::Key_X);
        EXPECT_TRUE(Form3->Visible());
        QTest::keyClick(Native(Form3), key);
        EXPECT_FALSE(Form3->Visible());
        EXPECT_FALSE(Form1->SpeedButton7->Down());
        // Esc in the dialog only hides it, while Esc in the panel ends the program.
        EXPECT_FALSE(Application->Terminated());
    }
}

TEST_F(HandlersTest, CloseButtonAndCloseBoxHideTheDialog) {
    Form1->SpeedButton7Click(nullptr);
    Form3->Button3Click(nullptr);
    EXPECT_FALSE(Form3->Visible());
    EXPECT_FALSE(Form1->SpeedButton7->Down());
    Form1->SpeedButton7Click(nullptr);
    // Sends the system command of the window's close box, a different route from Button3's
    // handler.
    SendMessageA(Form3->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(Form3->Visible());
    EXPECT_FALSE(Form1->SpeedButton7->Down());
    EXPECT_NE(Form3, nullptr);
}

TEST_F(HandlersTest, CreditLinksShowTheirTextsAndOpenTheirAddressesWhenClicked) {
    testing_support::UrlOpenerRecorder desktop;
    Form1->SpeedButton7Click(nullptr);
    for (TLink_base* link : std::initializer_list<TLink_base*>{Form3->Link1, Form3->Mail1}) {
        SCOPED_TRACE(link->Name());
        EXPECT_EQ(link->Font().Color(), clNavy);
        EXPECT_TRUE(link->Font().Style().Contains(fsUnderline));
        EXPECT_EQ(link->Cursor(), crLink);
        ClickOn(*link, 4, 8);
    }
    EXPECT_EQ(Form3->Link1->Caption(), "Zubo");
    EXPECT_EQ(Form3->Mail1->Caption(), "zubo@example.org");
    EXPECT_EQ(Form3->Mail1->Hint(), "Send a message to zubo@example.org");
    // The order is that of the clicks. The mail link opens a mailto address, although its caption
    // shows the bare address.
    EXPECT_EQ(desktop.opened, (std::vector<std::string>{"http://www.example.org/zubo/",
                                                        "mailto:zubo@example.org"}));
}

struct PlacementCase {
    int screenHeight;
    int screenTop;
    // The expected top: half of the screen height less 440, the unfolded height, but not above the
    // screen's top edge. A height of 768 gives 164, 1024 gives 292, 400 would give -20 and so
    // gives 0, and a screen starting at 1080 gives 1080 + 164 = 1244.
    int top;
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << "screen " << c.screenHeight << " high at " << c.screenTop;
}

class PlacementTest : public HandlersTest, public testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, EveryActivationCentresTheUnfoldedHeightFoldedOrNot) {
    UseScreen(GetParam().screenHeight, GetParam().screenTop);
    Form1->Show();
    Form3->Show();
    EXPECT_EQ(Form3->Top(), GetParam().top);
    EXPECT_EQ(Form3->Left(), (1024 - Form3->Width()) / 2);
    // Folds the dialog, so the second activation shows that the unfolded height is still the one
    // used.
    Form3->Button2Click(nullptr);
    Form3->SetBounds(40, 10, Form3->Width(), Form3->Height());
    // The dialog is already active, so the panel takes the activation first to make the next line
    // a real change.
    SetActiveWindow(Form1->Handle());
    SetActiveWindow(Form3->Handle());
    EXPECT_EQ(Form3->Top(), GetParam().top);
    // Only the top is set again on a later activation; the left edge stays where the dialog was
    // moved.
    EXPECT_EQ(Form3->Left(), 40);
}

INSTANTIATE_TEST_SUITE_P(Screens, PlacementTest,
                         testing::Values(PlacementCase{768, 0, 164}, PlacementCase{1024, 0, 292},
                                         PlacementCase{400, 0, 0},
                                         // Below another screen of 1080 lines.
                                         PlacementCase{768, 1080, 1244}));

}  // namespace
}  // namespace dialog_tests
