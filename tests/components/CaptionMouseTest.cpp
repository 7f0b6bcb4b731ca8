// The mouse on the caption bar: the icon's menu and its quick second click,
// double clicks on the text, the right click's menu, a maximized window kept
// in place, and menu commands turned into system commands.

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "CaptionTestSupport.h"
#include "platform/win32/Input.h"
#include "platform/win32/MessageQueue.h"
#include "platform/window/NativeWindow.h"
#include "support/PopupMenuRecorder.h"

namespace caption_tests {
namespace {

// A shown bsSingle form 200 pixels wide with the bar; the procedure behind
// the bar logs everything and keeps system commands from acting.
class CaptionMouseTest : public CaptionTest {
protected:
    // Makes a fresh form, log and bar on each call, so a test that loops over cases can call it
    // once per case and start with an empty log. Tests that need another window state set it after
    // this call.
    void Open(TBorderIcons icons = kAllIcons, TFormStyle formStyle = fsNormal) {
        form = MakeForm(bsSingle, icons, 200, 100);
        form->SetFormStyle(formStyle);
        window = form->Handle();
        // The log hooks the window before the bar is created, so the bar sees each message first.
        // What the log holds is therefore what the bar passed on or sent itself, and a count of 0
        // means that the bar kept the message.
        behind = std::make_unique<MessageLog>(window);
        behind->onMessage = [](TMessage& m) { return m.Msg == WM_SYSCOMMAND; };
        caption = new TestCaption(form.get());
        form->Show();
        // The rectangles that tests aim at are computed here, once the form is shown. A test that
        // changes the window's size must call it again before it uses them.
        caption->CalcLayout();
    }
    // Sends a non-client mouse message on the bar at a window point, the
    // cursor there.
    void Send(UINT msg, POINT p) {
        // The point is relative to the window, but the cursor and the message both need screen
        // coordinates. For a window at (100, 80) the point (30, 8) becomes (130, 88).
        RECT W;
        GetWindowRect(window, &W);
        SetCursorPos(W.left + p.x, W.top + p.y);
        // The hit test code is HTCAPTION whatever the point is, so the bar has to tell icon, text
        // and buttons apart by the coordinates.
        SendMessageA(window, msg, HTCAPTION, MAKELPARAM(W.left + p.x, W.top + p.y));
    }
    // Keeps the order of arrival, so comparing the result with a whole vector also catches extra,
    // missing or swapped commands.
    std::vector<WPARAM> SystemCommands() const {
        std::vector<WPARAM> commands;
        for (const TMessage& m : behind->messages)
            if (m.Msg == WM_SYSCOMMAND) commands.push_back(m.WParam);
        return commands;
    }

    testing_support::PopupMenuRecorder menus;
    std::unique_ptr<TForm> form;
    HWND window = nullptr;
    // Declared after the form, so at the end of a test the log is destroyed before the window that
    // it listens to.
    std::unique_ptr<MessageLog> behind;
    TestCaption* caption = nullptr;
};

// Sends the message directly because Send can only claim HTCAPTION. The code must arrive
// unchanged, and no menu may be asked for.
TEST_F(CaptionMouseTest, OtherHitTestCodesGoStraightOn) {
    Open();
    RECT W;
    GetWindowRect(window, &W);
    SendMessageA(window, WM_NCLBUTTONDOWN, HTBORDER, MAKELPARAM(W.left + 10, W.top + 10));
    ASSERT_EQ(behind->Count(WM_NCLBUTTONDOWN), 1);
    EXPECT_EQ(behind->messages.back().WParam, static_cast<WPARAM>(HTBORDER));
    EXPECT_TRUE(menus.requests.empty());
}

TEST_F(CaptionMouseTest, IconPressOpensTheMenuUnderTheBarsLeftEnd) {
    Open();
    Send(WM_NCLBUTTONDOWN, Middle(caption->IconRect));

    ASSERT_EQ(menus.requests.size(), 1u);
    const platform::PopupMenuRequest& menu = menus.requests[0];
    RECT W;
    GetWindowRect(window, &W);
    // The top left corner of the bar on the screen: the window's corner moved in by the frame's
    // thickness. The menu's place and the excluded strip are both measured from it.
    const int x = W.left + caption->FrameSide, y = W.top + caption->FrameTop;
    EXPECT_EQ(menu.flags, TPM_VERTICAL);
    EXPECT_EQ(menu.at.x, x);
    EXPECT_EQ(menu.at.y, y + caption->CaptionHeight);
    ASSERT_TRUE(menu.excludes);
    // The strip to keep free is one pixel wide and as high as the bar. Together with TPM_VERTICAL
    // it makes a menu that has no room below move above the bar instead of covering it.
    EXPECT_EQ(menu.exclusion.left, x);
    EXPECT_EQ(menu.exclusion.top, y);
    EXPECT_EQ(menu.exclusion.right, x + 1);
    EXPECT_EQ(menu.exclusion.bottom, y + caption->CaptionHeight);
    EXPECT_EQ(menu.owner, window);
    EXPECT_EQ(behind->Count(WM_NCLBUTTONDOWN), 0);
    // Zero stands for no press, so any other value shows that the press was noted for the release
    // that may follow.
    EXPECT_NE(caption->IconClickTime, 0u);
}

TEST_F(CaptionMouseTest, ItemChosenFromTheIconsMenuBecomesItsSystemCommand) {
    Open();
    // Has to be set before the press, because the menu is opened and answered while Send is still
    // running.
    menus.choose = SC_MINIMIZE;
    Send(WM_NCLBUTTONDOWN, Middle(caption->IconRect));
    // The choice comes back as a posted message; without running the event loop the log would
    // still be empty here.
    DeliverPostedMessages();
    EXPECT_EQ(SystemCommands(), std::vector<WPARAM>{SC_MINIMIZE});
}

struct IconReleaseCase {
    const char* name;
    // Turned into a press time by subtracting it from the current tick count. With a double click
    // time of 500, the late case puts the press 700 ticks back.
    DWORD ticksSincePress;  // 0: no press recorded at all
    bool closes;
    // Only a release with no recorded press goes on. A late one still belongs to the icon's press,
    // so the bar takes it without closing anything.
    bool passedOn;
};

TEST_F(CaptionMouseTest, ReleaseAfterTheIconsPressClosesOnlyWithinTheDoubleClickTime) {
    const IconReleaseCase cases[] = {
        {"quick second click", 1, true, false},
        {"second click too late", GetDoubleClickTime() + 200, false, false},
        {"no icon press before", 0, false, true},
    };
    for (const IconReleaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        caption->IconClickTime = c.ticksSincePress ? GetTickCount() - c.ticksSincePress : 0;
        // Released over the text on purpose: whether the window closes depends on the recorded
        // time, not on the icon being under the cursor.
        Send(WM_NCLBUTTONUP, Middle(caption->TextRect));
        EXPECT_EQ(SystemCommands(),
                  c.closes ? std::vector<WPARAM>{SC_CLOSE} : std::vector<WPARAM>{});
        EXPECT_EQ(behind->Count(WM_NCLBUTTONUP), c.passedOn ? 1 : 0);
        // The time is cleared in all three cases, so one press can never serve two releases.
        EXPECT_EQ(caption->IconClickTime, 0u);
    }
}

// Goes through the real press instead of setting IconClickTime by hand, so it also proves that the
// time stored by the press is one that the release accepts.
TEST_F(CaptionMouseTest, QuickSecondClickOnTheIconClosesTheWindow) {
    Open();
    Send(WM_NCLBUTTONDOWN, Middle(caption->IconRect));
    Send(WM_NCLBUTTONUP, Middle(caption->IconRect));
    EXPECT_EQ(SystemCommands(), std::vector<WPARAM>{SC_CLOSE});
}

TEST_F(CaptionMouseTest, TheClickThatClosedTheMenuOnTheIconDoesNotOpenItAgain) {
    Open();
    RECT W;
    GetWindowRect(window, &W);
    const POINT icon = Middle(caption->IconRect), text = Middle(caption->TextRect);
    struct Case {
        POINT at;
        bool removed;
    };
    for (const Case& c : {Case{icon, true}, Case{text, false}}) {
        // Runs while the menu request is being handled, so the press is already queued when the
        // bar gets control back, just like a click that dismisses an open menu.
        menus.whileOpen = [&](const platform::PopupMenuRequest&) {
            PostMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION,
                         MAKELPARAM(W.left + c.at.x, W.top + c.at.y));
        };
        Send(WM_NCLBUTTONDOWN, icon);
        MSG waiting;
        // A press found here was left in the queue, which is right for the text and wrong for the
        // icon. The queue is read directly, since running the event loop would dispatch the press,
        // and PM_REMOVE leaves nothing behind for the next case.
        EXPECT_EQ(
            PeekMessageA(&waiting, window, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE) != FALSE,
            !c.removed);
    }
}

struct DoubleClickCase {
    const char* name;
    TBorderIcons icons;
    bool maximized;
    bool onText;
    // The exact commands expected at the log, whether the bar sent them or the platform did after
    // the double click was passed on.
    std::vector<WPARAM> commands;
    bool passedOn;
};

// GoogleTest finds this by argument type and prints the case's name in failures instead of its raw
// bytes.
void PrintTo(const DoubleClickCase& c, std::ostream* out) { *out << c.name; }

// The bar takes every double click on the text, even where no command follows, so that the
// platform cannot maximize a window whose maximize button is disabled or absent. Only the icon's
// double click goes on.
const DoubleClickCase kDoubleClickCases[] = {
    {"text_maximizes", kAllIcons, false, true, {SC_MAXIMIZE}, false},
    {"text_restores_a_maximized_window", kAllIcons, true, true, {SC_RESTORE}, false},
    {"text_with_disabled_maximize_does_nothing",
     {biSystemMenu, biMinimize},
     false,
     true,
     {},
     false},
    {"text_without_buttons_does_nothing", {biSystemMenu}, false, true, {}, false},
    // The platform's own double click on a caption maximizes.
    {"icon_goes_to_the_platform", kAllIcons, false, false, {SC_MAXIMIZE}, true},
};

class CaptionDoubleClickTest : public CaptionMouseTest,
                               public ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(CaptionDoubleClickTest, DoubleClickOnTheTextMaximizesOrRestores) {
    const DoubleClickCase& c = GetParam();
    Open(c.icons);
    if (c.maximized) {
        // ShowWindow changes the state without a system command, so the log holds only what the
        // double click causes. The layout made by Open fits the small window and has to be
        // computed again.
        ShowWindow(window, SW_SHOWMAXIMIZED);
        caption->CalcLayout();
    }
    Send(WM_NCLBUTTONDBLCLK, Middle(c.onText ? caption->TextRect : caption->IconRect));
    EXPECT_EQ(SystemCommands(), c.commands);
    EXPECT_EQ(behind->Count(WM_NCLBUTTONDBLCLK), c.passedOn ? 1 : 0);
}

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Places, CaptionDoubleClickTest, ::testing::ValuesIn(kDoubleClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaptionMouseTest, RightClickOnTheBarOpensTheMenuAtTheCursor) {
    Open();
    Send(WM_NCRBUTTONDOWN, Middle(caption->TextRect));
    EXPECT_TRUE(caption->RightClickPending);
    EXPECT_TRUE(menus.requests.empty()) << "the menu waits for the release";
    // The release has its own fixed point, which shows that the menu follows the cursor at the
    // release and not at the press.
    const POINT release{30, 8};
    Send(WM_NCRBUTTONUP, release);

    ASSERT_EQ(menus.requests.size(), 1u);
    RECT W;
    GetWindowRect(window, &W);
    EXPECT_EQ(menus.requests[0].at.x, W.left + release.x);
    EXPECT_EQ(menus.requests[0].at.y, W.top + release.y);
    EXPECT_EQ(menus.requests[0].flags, 0u);
    EXPECT_FALSE(menus.requests[0].excludes);
    EXPECT_FALSE(caption->RightClickPending);
    // Neither half of the click may reach the platform, or its own menu could open as well.
    EXPECT_EQ(behind->Count(WM_NCRBUTTONDOWN) + behind->Count(WM_NCRBUTTONUP), 0);
}

TEST_F(CaptionMouseTest, RightReleaseElsewhereCancelsTheMenu) {
    struct Case {
        const char* name;
        bool overButton;
    };
    const Case cases[] = {{"in the client area", false}, {"over a button", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        Send(WM_NCRBUTTONDOWN, Middle(caption->TextRect));
        // Over a button the release is still a non-client message. In the client area it is
        // WM_RBUTTONUP with client coordinates, which Send does not produce.
        if (c.overButton)
            Send(WM_NCRBUTTONUP, Middle(caption->CloseButton->Box()));
        else
            SendMessageA(window, WM_RBUTTONUP, 0, MAKELPARAM(10, 10));
        EXPECT_FALSE(caption->RightClickPending);
        // With the pending click cancelled, this release has no press of its own. In the button
        // case two releases were sent, and the count of 1 shows that only this one went on.
        Send(WM_NCRBUTTONUP, Middle(caption->TextRect));
        EXPECT_TRUE(menus.requests.empty());
        EXPECT_EQ(behind->Count(WM_NCRBUTTONUP), 1) << "the bar's own release goes on";
    }
}

TEST_F(CaptionMouseTest, RightClickBesideTheButtonsOrOnAnMdiChildIsThePlatforms) {
    struct Case {
        const char* name;
        TFormStyle formStyle;
        bool besideButtons;
    };
    for (const Case& c : {Case{"between maximize and close", fsNormal, true},
                          Case{"an MDI child's bar", fsMDIChild, false}}) {
        SCOPED_TRACE(c.name);
        Open(kAllIcons, c.formStyle);
        const RECT close = caption->CloseButton->Box();
        // One pixel left of the close button lies in the gap before the maximize button. The
        // assertion below guards this, as the case would mean nothing if the point hit a button.
        const POINT at =
            c.besideButtons ? POINT{close.left - 1, Middle(close).y} : Middle(caption->TextRect);
        ASSERT_EQ(caption->ButtonAt(at), nullptr);
        Send(WM_NCRBUTTONDOWN, at);
        Send(WM_NCRBUTTONUP, at);
        EXPECT_TRUE(menus.requests.empty());
        EXPECT_EQ(behind->Count(WM_NCRBUTTONDOWN), 1);
        EXPECT_EQ(behind->Count(WM_NCRBUTTONUP), 1);
    }
}

// Real mouse input: press on the bar and drag by 30 pixels.
TEST_F(CaptionMouseTest, LeftPressOnAMaximizedCaptionDoesNotMoveIt) {
    for (bool maximized : {false, true}) {
        SCOPED_TRACE(maximized ? "maximized" : "normal");
        Open();
        if (maximized) ShowWindow(window, SW_SHOWMAXIMIZED);
        caption->CalcLayout();
        // The platform's move runs as a system command.
        behind->onMessage = nullptr;
        RECT before;
        GetWindowRect(window, &before);
        QWidget* native = platform::NativeWindowOf(window);
        const POINT grip = Middle(caption->TextRect);
        QTest::mousePress(native, Qt::LeftButton, Qt::NoModifier, QPoint(grip.x, grip.y));
        QTest::mouseMove(native, QPoint(grip.x + 30, grip.y + 30));
        QTest::mouseRelease(native, Qt::LeftButton, Qt::NoModifier,
                            QPoint(grip.x + 30, grip.y + 30));
        RECT after;
        GetWindowRect(window, &after);
        ASSERT_EQ(behind->Count(WM_NCLBUTTONDOWN), 1);
        if (maximized) {
            EXPECT_EQ(behind->Only({WM_NCLBUTTONDOWN}).size(), 1u);
            for (const TMessage& m : behind->messages) {
                if (m.Msg == WM_NCLBUTTONDOWN) {
                    // The press is passed on with HTCAPTION replaced by HTNOWHERE. The platform
                    // starts a move only from the caption code, so the maximized window stays
                    // where it is.
                    EXPECT_EQ(m.WParam, static_cast<WPARAM>(HTNOWHERE));
                }
            }
            EXPECT_EQ(after.left, before.left);
            EXPECT_EQ(after.top, before.top);
            EXPECT_EQ(behind->Count(WM_ENTERSIZEMOVE), 0);
        } else {
            EXPECT_EQ(after.left, before.left + 30) << "a normal window follows the mouse";
        }
    }
}

// Real mouse input: the second press of a double click starts no move that
// would swallow the double click.
TEST_F(CaptionMouseTest, RealDoubleClickOnTheTextMaximizes) {
    Open();
    // Stops only SC_MAXIMIZE. Other system commands, such as the move that a press on the bar
    // starts, must really run, or the test could not show a move swallowing the double click.
    behind->onMessage = [](TMessage& m) {
        return m.Msg == WM_SYSCOMMAND && m.WParam == SC_MAXIMIZE;
    };
    const POINT text = Middle(caption->TextRect);
    QWidget* native = platform::NativeWindowOf(window);
    const QPoint at(text.x, text.y);
    // On a display Qt follows the second press with the double click.
    QTest::mousePress(native, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(native, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mousePress(native, Qt::LeftButton, Qt::NoModifier, at);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(at),
                            QPointF(native->mapToGlobal(at)), Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
    QApplication::sendEvent(native, &doubleClick);
    QTest::mouseRelease(native, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_EQ(behind->Count(WM_NCLBUTTONDBLCLK), 0);
    const std::vector<WPARAM> commands = SystemCommands();
    // Searches instead of comparing the whole list, because the first press may have logged a move
    // command too.
    EXPECT_NE(std::find(commands.begin(), commands.end(), SC_MAXIMIZE), commands.end());
    // A move still in progress would hold the mouse capture.
    EXPECT_EQ(GetCapture(), nullptr);
}

struct MenuCommandCase {
    const char* name;
    WPARAM command;
    bool becomesSystemCommand;
};

TEST_F(CaptionMouseTest, MenuCommandsBecomeSystemCommandsWithTheCursor) {
    const MenuCommandCase cases[] = {
        {"size", SC_SIZE, true},         {"move", SC_MOVE, true},
        {"minimize", SC_MINIMIZE, true}, {"maximize", SC_MAXIMIZE, true},
        {"close", SC_CLOSE, true},       {"restore", SC_RESTORE, true},
        {"key menu", SC_KEYMENU, false}, {"ordinary command", 100, false},
    };
    for (const MenuCommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        // The command is sent with an LParam of 0, so the position in the system command can only
        // come from the cursor. Here it packs to 45 * 65536 + 123 = 2949243.
        SetCursorPos(123, 45);
        SendMessageA(window, WM_COMMAND, c.command, 0);
        if (c.becomesSystemCommand) {
            ASSERT_EQ(behind->Count(WM_SYSCOMMAND), 1);
            EXPECT_EQ(behind->messages.back().WParam, c.command);
            EXPECT_EQ(behind->messages.back().LParam, MAKELPARAM(123, 45));
            EXPECT_EQ(behind->Count(WM_COMMAND), 0);
        } else {
            EXPECT_EQ(behind->Count(WM_SYSCOMMAND), 0);
            EXPECT_EQ(behind->Count(WM_COMMAND), 1);
        }
    }
}

// Three commands, told apart by the cursor and the child's state: on the frame's bar the frame
// gets it, away from the bar the maximized child does, and once the child is restored the frame
// gets it again.
TEST_F(CaptionMouseTest, MdiFrameSendsCommandsChosenAwayFromItsBarToItsMaximizedChild) {
    auto frame = MakeForm(bsSizeable, kAllIcons, 400, 300);
    frame->SetFormStyle(fsMDIForm);
    MessageLog frameLog(frame->Handle());
    frameLog.onMessage = [](TMessage& m) { return m.Msg == WM_SYSCOMMAND; };
    auto* frameCaption = new TestCaption(frame.get());
    frame->Show();
    auto child = MakeForm(bsSizeable, kAllIcons, 200, 100);
    child->SetFormStyle(fsMDIChild);
    ASSERT_EQ(GetParent(child->Handle()), frame->Handle());
    MessageLog childLog(child->Handle());
    childLog.onMessage = [](TMessage& m) { return m.Msg == WM_SYSCOMMAND; };
    child->Show();
    ShowWindow(child->Handle(), SW_SHOWMAXIMIZED);
    ASSERT_EQ(frame->ActiveMDIChild(), child.get());
    frameCaption->CalcLayout();
    RECT W;
    GetWindowRect(frame->Handle(), &W);

    const POINT onBar = Middle(frameCaption->TextRect);
    SetCursorPos(W.left + onBar.x, W.top + onBar.y);
    SendMessageA(frame->Handle(), WM_COMMAND, SC_CLOSE, 0);
    EXPECT_EQ(frameLog.Count(WM_SYSCOMMAND), 1) << "chosen on the frame's bar";
    EXPECT_EQ(childLog.Count(WM_SYSCOMMAND), 0);

    // Well below the bar of the 300 pixel high frame. The cursor stays here for the last command
    // too, so only the child's state differs between the two.
    SetCursorPos(W.left + 100, W.top + 150);
    SendMessageA(frame->Handle(), WM_COMMAND, SC_RESTORE, 0);
    EXPECT_EQ(frameLog.Count(WM_SYSCOMMAND), 1);
    ASSERT_EQ(childLog.Count(WM_SYSCOMMAND), 1) << "chosen away from the frame's bar";
    EXPECT_EQ(childLog.messages.back().WParam, SC_RESTORE);

    ShowWindow(child->Handle(), SW_RESTORE);
    SendMessageA(frame->Handle(), WM_COMMAND, SC_MINIMIZE, 0);
    EXPECT_EQ(frameLog.Count(WM_SYSCOMMAND), 2) << "a normal child is not served";
    child.reset();
}

}  // namespace
}  // namespace caption_tests
