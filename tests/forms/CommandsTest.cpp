/*
 * Presses the panel's buttons through their click handlers, its digit keys and the mouse, then
 * compares three things: the simulated drive's mode, the panel's Paused flag and the command lines
 * recorded meanwhile. The table test replays a list of presses on a new panel for each row and
 * judges only what the last press sent. The key and mouse tests send events to the native window
 * behind the panel instead, so they also cover the way from the window to the handlers. The last
 * tests check how the chosen drive letter reaches the caption and later commands.
 */
#include <QTest>
#include <optional>

#include "PanelTestSupport.h"
#include "platform/window/NativeWindow.h"

namespace panel_tests {
namespace {

using platform::DriveMode;

enum class Press { Play, Next, Pause, Stop, Eject };

// Calls the handler directly with a null sender, so the panel need not be shown and no event has
// to be processed. A new Press value needs its own case here, otherwise pressing it does nothing.
void Do(TForm1& panel, Press press) {
    switch (press) {
        case Press::Play:
            panel.SpeedButton1Click(nullptr);
            break;
        case Press::Next:
            panel.SpeedButton2Click(nullptr);
            break;
        case Press::Pause:
            panel.SpeedButton3Click(nullptr);
            break;
        case Press::Stop:
            panel.SpeedButton4Click(nullptr);
            break;
        case Press::Eject:
            panel.SpeedButton5Click(nullptr);
            break;
    }
}

// Looks only at lines from index from onwards, so a resume sent by an earlier press does not
// count. rfind with position 0 can match only at the start of a line. When from equals the number
// of lines, the answer is false.
bool AnyResume(const std::vector<std::string>& lines, size_t from) {
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].rfind("RESUME", 0) == 0) return true;
    return false;
}

struct PausedCase {
    const char* name;
    const char* startMode;
    std::vector<Press> presses;
    // Empty where the case makes no claim about the drive's mode, as for Next.
    std::optional<DriveMode> endMode;
    // The panel's own flag, which may differ from the drive's mode: after Pause and Stop the drive
    // is stopped while the flag is still set.
    bool endPaused;
    bool lastSentResume;  // the last press sent cdResume rather than play or pause
};

using PausedTest = PanelTest;

// Paused, not the drive's mode, selects the command. For Pause, Stop, Play on a playing disc,
// Pause sets the flag, Stop leaves it set, so Play sends a resume, clears the flag and the drive
// plays again.
TEST_F(PausedTest, PausedDecidesBetweenPlayPauseAndResume) {
    const PausedCase cases[] = {
        {"Play plays", "stopped", {Press::Play}, DriveMode::Playing, false, false},
        {"Play twice goes on playing",
         "playing",
         {Press::Play, Press::Play},
         DriveMode::Playing,
         false,
         false},
        {"Pause pauses", "playing", {Press::Pause}, DriveMode::Paused, true, false},
        {"Pause twice resumes",
         "playing",
         {Press::Pause, Press::Pause},
         DriveMode::Playing,
         false,
         true},
        {"Pause, Stop, Play resumes",
         "playing",
         {Press::Pause, Press::Stop, Press::Play},
         DriveMode::Playing,
         false,
         true},
        {"Pause, Stop, Pause resumes and plays",
         "playing",
         {Press::Pause, Press::Stop, Press::Pause},
         DriveMode::Playing,
         false,
         true},
        {"Pause on a stopped disc still sets Paused",
         "stopped",
         {Press::Pause},
         DriveMode::Stopped,
         true,
         false},
        {"then Pause plays",
         "stopped",
         {Press::Pause, Press::Pause},
         DriveMode::Playing,
         false,
         true},
        {"Stop keeps Paused",
         "playing",
         {Press::Pause, Press::Stop},
         DriveMode::Stopped,
         true,
         false},
        {"Next keeps Paused", "playing", {Press::Pause, Press::Next}, std::nullopt, true, false},
        {"Eject keeps Paused",
         "playing",
         {Press::Pause, Press::Eject},
         DriveMode::Open,
         true,
         false},
    };
    for (const PausedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own starting mode and its own panel, so no Paused flag carries over
        // from the case before.
        StartD(c.startMode);
        CreatePanel();
        testing_support::MciExchangeRecorder recorder;
        size_t lastPressStart = 0;
        for (Press press : c.presses) {
            // Taken before every press, so after the loop it holds the index where the last
            // press's lines begin.
            lastPressStart = recorder.lines.size();
            Do(*Form1, press);
        }
        EXPECT_EQ(Form1->Paused, c.endPaused);
        if (c.endMode) {
            EXPECT_EQ(ModeOfD(), *c.endMode);
        }
        EXPECT_EQ(AnyResume(recorder.lines, lastPressStart), c.lastSentResume);
        // The next case puts its panel into the same global pointer, and after the last case it
        // must not point to a deleted form.
        delete Form1;
        Form1 = nullptr;
    }
    // No case may raise an error message, not even Pause on a stopped disc.
    EXPECT_TRUE(reports.reports.empty());
}

TEST_F(PausedTest, FailedCommandIsReportedAndLeavesPausedAlone) {
    CreatePanel();
    Form1->Show();
    Form1->SetDrive('q');  // no such drive: the device does not open
    QWidget* native = platform::NativeWindowOf(Form1->Handle());
    // Both values matter because they lead to different commands: with the flag clear the keys ask
    // for pause and play, with it set they ask for resume.
    for (bool paused : {false, true}) {
        Form1->Paused = paused;
        QTest::keyClick(native, Qt::Key_3);
        QTest::keyClick(native, Qt::Key_1);
        EXPECT_EQ(Form1->Paused, paused);
    }
    // Two keys in each of two passes give four reports. The assertion ends the test on another
    // count, before element 0 is read.
    ASSERT_EQ(reports.reports.size(), 4u);
    EXPECT_EQ(reports.reports[0].caption, "Spindo 2.0");
    // The message shows the letter in upper case although the drive was set as 'q'.
    EXPECT_EQ(reports.reports[0].text, "There is no CD drive Q:.");
    EXPECT_TRUE(IsWindowVisible(Form1->Handle()));
}

using KeysTest = PanelTest;

TEST_F(KeysTest, DigitKeysActAsTheirButtonsWhateverTheModifiersAndKeypadDigitsDoNothing) {
    CreatePanel();
    Form1->Show();
    QWidget* native = platform::NativeWindowOf(Form1->Handle());
    testing_support::MciExchangeRecorder recorder;

    QTest::keyClick(native, Qt::Key_1);
    EXPECT_EQ(ModeOfD(), DriveMode::Playing);
    QTest::keyClick(native, Qt::Key_3, Qt::ShiftModifier);
    EXPECT_EQ(ModeOfD(), DriveMode::Paused);
    EXPECT_TRUE(Form1->Paused);
    QTest::keyClick(native, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(ModeOfD(), DriveMode::Playing);
    EXPECT_FALSE(Form1->Paused);

    // Comparing the number of recorded lines also catches a command that leaves the drive's mode
    // as it was.
    const size_t before = recorder.lines.size();
    QTest::keyClick(native, Qt::Key_3, Qt::KeypadModifier);
    QTest::keyClick(native, Qt::Key_4, Qt::KeypadModifier);
    EXPECT_EQ(recorder.lines.size(), before);

    // The drive is still playing here because the keypad 4 was ignored, so the stop can only come
    // from this key.
    QTest::keyClick(native, Qt::Key_4, Qt::AltModifier);
    EXPECT_EQ(ModeOfD(), DriveMode::Stopped);
    QTest::keyClick(native, Qt::Key_5);
    EXPECT_EQ(ModeOfD(), DriveMode::Open);
    EXPECT_TRUE(reports.reports.empty());
}

TEST_F(KeysTest, EscClosesThePanelAndEndsTheProgram) {
    CreatePanel();
    Form1->Show();
    QTest::keyClick(platform::NativeWindowOf(Form1->Handle()), Qt::Key_Escape);
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(KeysTest, ClickOnPlayPlays) {
    CreatePanel();
    Form1->Show();
    // The window system's choice of place reaches the panel as a move.
    QCoreApplication::processEvents();
    const QWidget* native = platform::NativeWindowOf(Form1->Handle());
    // The click position below is computed from the form's Left and Top, so it is right only while
    // they agree with the native window's position.
    EXPECT_EQ(native->pos(), QPoint(Form1->Left(), Form1->Top()));
    // A point 12 pixels inside the button in client coordinates. It goes to screen coordinates and
    // then, less the form's position, to the window coordinates that mouseClick takes.
    POINT centre{Form1->SpeedButton1->Left() + 12, Form1->SpeedButton1->Top() + 12};
    ClientToScreen(Form1->Handle(), &centre);
    QTest::mouseClick(platform::NativeWindowOf(Form1->Handle()), Qt::LeftButton, Qt::NoModifier,
                      QPoint(centre.x - Form1->Left(), centre.y - Form1->Top()));
    EXPECT_EQ(ModeOfD(), DriveMode::Playing);
}

using SetDriveTest = PanelTest;

// Only the caption turns the letter into upper case: 'e' shows as (E:) but CurrentDrive stays 'e'.
// A digit is shown as it is, and 0 leaves out the bracketed part.
TEST_F(SetDriveTest, CaptionShowsTheUpperCaseLetterAndTheDriveIsKeptAsGiven) {
    const struct {
        char drive;
        const char* caption;
    } cases[] = {{'e', " Light Spindo (E:)"},
                 {'E', " Light Spindo (E:)"},
                 {'1', " Light Spindo (1:)"},
                 {0, " Light Spindo"}};
    CreatePanel();
    Form1->Show();
    for (const auto& c : cases) {
        Form1->SetDrive(c.drive);
        EXPECT_EQ(Form1->CurrentDrive, c.drive);
        EXPECT_EQ(Form1->Caption(), c.caption);
        EXPECT_EQ(platform::NativeWindowOf(Form1->Handle())->windowTitle(), QString(c.caption));
    }
}

TEST_F(SetDriveTest, LaterCommandsGoToTheChosenDriveAndBackToTheDefault) {
    const auto discE =
        testing_support::WriteStateFile("e.state", testing_support::TestDisc("stopped", 0));
    testing_support::SetDrives("d=sim:" + discD.string() + ",e=sim:" + discE.string());
    CreatePanel();
    Form1->SetDrive('e');
    Form1->SpeedButton1Click(nullptr);
    EXPECT_EQ(testing_support::StateOf(discE).mode, DriveMode::Playing);
    // D must stay untouched, which shows that the command went to E alone.
    EXPECT_EQ(ModeOfD(), DriveMode::Stopped);
    // Drive 0 stands for the default device, which is D in this set-up.
    Form1->SetDrive(0);
    Form1->SpeedButton1Click(nullptr);
    EXPECT_EQ(ModeOfD(), DriveMode::Playing);
}

}  // namespace
}  // namespace panel_tests
