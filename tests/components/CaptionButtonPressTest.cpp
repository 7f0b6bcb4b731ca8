// The caption buttons under the mouse: a left press pushes an enabled button,
// the cursor leaving and coming back raises and pushes it, and the release
// inside its hit area sends its system command with the cursor's position.

#include <QTest>

#include "CaptionTestSupport.h"
#include "platform/win32/Input.h"
#include "platform/window/NativeWindow.h"

namespace caption_tests {
namespace {

// Requests all four icons; on a bar that is not a dialog's, Help still stays hidden.
constexpr TBorderIcons kAllIconsAndHelp{biSystemMenu, biMinimize, biMaximize, biHelp};

// Integer division keeps the point on a whole pixel: for {20, 4, 36, 18} it is (28, 11).
QPoint Center(const RECT& r) { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

// Packs a point of the native widget the way mouse messages carry it: screen x in the low 16 bits,
// screen y in the high 16.
LPARAM ScreenParam(QWidget* native, QPoint p) {
    const QPoint screen = native->mapToGlobal(p);
    return MAKELPARAM(screen.x(), screen.y());
}

// Adds views of the two results a press can have: the system commands that reached the log behind
// the caption, and the pixels now in the window.
class CaptionButtonPressTest : public ShownCaptionTest {
protected:
    // Keeps the commands in order of arrival, which the test with a drag followed by a close
    // relies on.
    std::vector<TMessage> SystemCommands() const {
        std::vector<TMessage> commands;
        for (const TMessage& m : behind->messages)
            if (m.Msg == WM_SYSCOMMAND) commands.push_back(m);
        return commands;
    }
    std::vector<COLORREF> Drawn(const RECT& box) { return WindowPixels(form->Handle(), box); }
};

TEST_F(CaptionButtonPressTest, CloseFollowsTheCursorOutAndBackAndClosesOnRelease) {
    Open(kAllIconsAndHelp);
    const RECT box = caption->CloseButton->Box();
    const QPoint inside = Center(box);
    // Three pixels above the box's top edge, with the same x, is outside the button's hit area.
    const QPoint above(inside.x(), box.top - 3);

    // The box's coordinates are used as they stand because the native widget includes the caption
    // bar, so both count from the window's corner.
    QTest::mousePress(native, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_EQ(Drawn(box), FrameControlPixels(box, DFCS_CAPTIONCLOSE | DFCS_PUSHED));
    EXPECT_EQ(behind->Count(WM_NCLBUTTONDOWN), 0) << "a press on a button starts no move";
    QTest::mouseMove(native, above);
    EXPECT_EQ(Drawn(box), FrameControlPixels(box, DFCS_CAPTIONCLOSE)) << "raised outside";
    QTest::mouseMove(native, inside);
    EXPECT_EQ(Drawn(box), FrameControlPixels(box, DFCS_CAPTIONCLOSE | DFCS_PUSHED));
    QTest::mouseRelease(native, Qt::LeftButton, Qt::NoModifier, inside);

    // The button has to be raised again after the release, even though the cursor is still over
    // it.
    EXPECT_EQ(Drawn(box), FrameControlPixels(box, DFCS_CAPTIONCLOSE));
    const std::vector<TMessage> commands = SystemCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].WParam, SC_CLOSE);
    // The command carries the release point in screen coordinates, not the widget's own.
    EXPECT_EQ(commands[0].LParam, ScreenParam(native, inside));
    // The press captured the mouse to follow the cursor outside the box; the release has to give
    // it up.
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(behind->Count(WM_ENTERSIZEMOVE), 0);
}

struct ReleaseCase {
    const char* name;
    TSystemButtonKind kind;
    // A RECT's right edge is exclusive, so 0 is the first pixel past the box, called 1px right in
    // the names, and -1 is the last pixel inside it.
    int dx;          // the release point, from the box's right edge
    WPARAM command;  // 0: none
};

void PrintTo(const ReleaseCase& c, std::ostream* out) { *out << c.name; }

// Close's hit area goes two pixels beyond its box: offsets 0 and 1 still close, 2 does not.
// Minimize and maximize end at their own edge, and a release that lands on a neighbour does not
// click the neighbour.
const ReleaseCase kReleaseCases[] = {
    {"close_1px_right", sbkClose, 0, SC_CLOSE},
    {"close_2px_right_is_the_bar_end", sbkClose, 1, SC_CLOSE},
    {"close_3px_right", sbkClose, 2, 0},
    {"maximize_1px_right", sbkMaximize, 0, 0},
    {"minimize_1px_right_over_maximize", sbkMinimize, 0, 0},
    {"minimize_inside", sbkMinimize, -1, SC_MINIMIZE},
};

class CaptionButtonReleaseTest : public CaptionButtonPressTest,
                                 public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(CaptionButtonReleaseTest, ReleaseRightOfTheBoxCountsOnlyForClose) {
    const ReleaseCase& c = GetParam();
    Open(kAllIconsAndHelp);
    // The kind serves as the index, so this order has to match the values of TSystemButtonKind.
    RUduzUvorazuSystemButton* buttons[] = {caption->CloseButton, caption->MinimizeButton,
                                           caption->MaximizeButton, caption->HelpButton};
    const RECT box = buttons[c.kind]->Box();
    // The height stays at the box's middle, so that the horizontal offset alone decides the
    // outcome.
    const QPoint release(box.right + c.dx, Center(box).y());

    QTest::mousePress(native, Qt::LeftButton, Qt::NoModifier, Center(box));
    QTest::mouseMove(native, release);
    QTest::mouseRelease(native, Qt::LeftButton, Qt::NoModifier, release);

    const std::vector<TMessage> commands = SystemCommands();
    if (c.command == 0) {
        EXPECT_TRUE(commands.empty());
    } else {
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].WParam, c.command);
    }
}

// Case names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Releases, CaptionButtonReleaseTest, ::testing::ValuesIn(kReleaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaptionButtonPressTest, DisabledMaximizeIsDrawnInactiveAndIgnoresPresses) {
    // Leaving out biMaximize while keeping biMinimize gives a maximize button that is visible but
    // disabled.
    Open({biSystemMenu, biMinimize});
    ASSERT_TRUE(caption->MaximizeButton->Visible());
    ASSERT_FALSE(caption->MaximizeButton->Enabled());
    const RECT box = caption->MaximizeButton->Box();
    const std::vector<COLORREF> inactive = FrameControlPixels(box, DFCS_CAPTIONMAX | DFCS_INACTIVE);
    EXPECT_EQ(Drawn(box), inactive);

    // The press must be swallowed: it neither pushes the button nor reaches the window behind as a
    // caption press that could start a move.
    QTest::mousePress(native, Qt::LeftButton, Qt::NoModifier, Center(box));
    EXPECT_EQ(Drawn(box), inactive) << "not pushed";
    QTest::mouseRelease(native, Qt::LeftButton, Qt::NoModifier, Center(box));

    EXPECT_TRUE(SystemCommands().empty());
    EXPECT_EQ(behind->Count(WM_NCLBUTTONDOWN), 0) << "not passed on either";
    EXPECT_EQ(behind->Count(WM_ENTERSIZEMOVE), 0);
}

// The press on a disabled button leaves the mouse free: the caption drags
// and the other buttons click as before.
TEST_F(CaptionButtonPressTest, PressOnADisabledButtonKeepsNoCapture) {
    Open({biSystemMenu, biMinimize});
    const RECT disabled = caption->MaximizeButton->Box();
    QTest::mousePress(native, Qt::LeftButton, Qt::NoModifier, Center(disabled));
    EXPECT_EQ(GetCapture(), nullptr);
    QTest::mouseRelease(native, Qt::LeftButton, Qt::NoModifier, Center(disabled));
    EXPECT_EQ(GetCapture(), nullptr);

    // The middle of the caption text is clear of the buttons, so a press here belongs to the
    // caption itself.
    const QPoint grip(Center(caption->TextRect).x(), Center(caption->TextRect).y());
    QTest::mousePress(native, Qt::LeftButton, Qt::NoModifier, grip);
    QTest::mouseRelease(native, Qt::LeftButton, Qt::NoModifier, grip);

    const RECT close = caption->CloseButton->Box();
    QTest::mousePress(native, Qt::LeftButton, Qt::NoModifier, Center(close));
    QTest::mouseRelease(native, Qt::LeftButton, Qt::NoModifier, Center(close));
    const std::vector<TMessage> commands = SystemCommands();
    ASSERT_EQ(commands.size(), 2u);
    // The low bits of the move command hold the hit-test code: SC_MOVE is 0xF010 and HTCAPTION is
    // 2, which gives 0xF012.
    EXPECT_EQ(commands[0].WParam, static_cast<WPARAM>(SC_MOVE | HTCAPTION)) << "the caption drags";
    EXPECT_EQ(commands[1].WParam, SC_CLOSE);
}

// The state the window is put into before the click.
enum class State { Normal, Minimized, Maximized };

// One click: the form to build, the state to bring it to, the button to press and the one command
// expected from it.
struct CommandCase {
    const char* name;
    TFormBorderStyle style;
    TBorderIcons icons;
    State state;
    TSystemButtonKind kind;
    WPARAM command;
};

void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

// A button turns into restore only in the state it leads to itself: minimize while minimized,
// maximize while maximized. Maximize on a minimized window still maximizes. Help needs a dialog,
// so its case has its own style and icons.
const CommandCase kCommandCases[] = {
    {"minimize", bsSingle, kAllIconsAndHelp, State::Normal, sbkMinimize, SC_MINIMIZE},
    {"minimize_while_minimized", bsSingle, kAllIconsAndHelp, State::Minimized, sbkMinimize,
     SC_RESTORE},
    {"maximize", bsSingle, kAllIconsAndHelp, State::Normal, sbkMaximize, SC_MAXIMIZE},
    {"maximize_while_minimized", bsSingle, kAllIconsAndHelp, State::Minimized, sbkMaximize,
     SC_MAXIMIZE},
    {"maximize_while_maximized", bsSingle, kAllIconsAndHelp, State::Maximized, sbkMaximize,
     SC_RESTORE},
    {"help", bsDialog, {biSystemMenu, biHelp}, State::Normal, sbkHelp, SC_CONTEXTHELP},
};

// Built on CaptionTest and not on the shown fixture, since each case makes its own form, style and
// state.
class CaptionButtonCommandTest : public CaptionTest,
                                 public ::testing::WithParamInterface<CommandCase> {};

// Press and release through the messages the platform delivers, the cursor
// placed on the button.
void ClickThroughMessages(HWND window, const RUduzUvorazuSystemButton& button) {
    RECT W;
    GetWindowRect(window, &W);
    // Box is relative to the window, so the window's screen position is added before the point is
    // used as a screen point.
    const QPoint p = Center(button.Box()) + QPoint(W.left, W.top);
    SetCursorPos(p.x(), p.y());
    // A press on the bar arrives as a non-client message in screen coordinates. The release
    // arrives as a client message in client coordinates, because a captured mouse reports that
    // way. The bar lies above the client area, so y is negative there: -10 travels as 0xFFF6 in
    // the high word and must be read back as signed.
    SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(p.x(), p.y()));
    POINT client{p.x(), p.y()};
    ScreenToClient(window, &client);
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
}

TEST_P(CaptionButtonCommandTest, SendsTheCommandOfItsKindAndTheWindowsState) {
    const CommandCase& c = GetParam();
    auto form = MakeForm(c.style, c.icons, 200, 100);
    // The log goes in before the caption takes over the window procedure, so it sees what the
    // caption passes on or sends.
    MessageLog behind(form->Handle());
    auto* caption = new TestCaption(form.get());
    form->Show();
    if (c.state == State::Minimized) ShowWindow(form->Handle(), SW_MINIMIZE);
    if (c.state == State::Maximized) ShowWindow(form->Handle(), SW_SHOWMAXIMIZED);
    // Boxes are laid out again after the state change, since the click is aimed at the button's
    // current box.
    caption->CalcLayout();
    // Answers true for system commands and false for other messages; the command still has to be
    // logged, as the count below depends on it.
    behind.onMessage = [](TMessage& m) { return m.Msg == WM_SYSCOMMAND; };
    RUduzUvorazuSystemButton* buttons[] = {caption->CloseButton, caption->MinimizeButton,
                                           caption->MaximizeButton, caption->HelpButton};
    ASSERT_TRUE(buttons[c.kind]->Visible());

    ClickThroughMessages(form->Handle(), *buttons[c.kind]);
    ASSERT_EQ(behind.Count(WM_SYSCOMMAND), 1);
    for (const TMessage& m : behind.messages) {
        if (m.Msg == WM_SYSCOMMAND) {
            EXPECT_EQ(m.WParam, c.command);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CaptionButtonCommandTest, ::testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace caption_tests
