// MDI children as windows inside their MDI form's client area: their place,
// their states (a minimized child is a small bar at the bottom of the area),
// and their placement's minimized position.

#include <QTest>

#include "platform/win32/Input.h"
#include "platform/win32/Placement.h"
#include "platform/window/NativeWindow.h"
#include "support/WindowTestSupport.h"

namespace window_tests {
namespace {

// Each test starts with a shown MDI form and a child at (10, 20) in its client area, 200 by 100
// pixels. Window rectangles are in screen coordinates, so the tests compare them with ClientOrigin
// plus the child's own position.
class ChildWindowTest : public WindowTest {
protected:
    ChildWindowTest() {
        frame = MakeForm(100, 80);
        frame->SetBounds(100, 80, 500, 400);
        frame->SetFormStyle(fsMDIForm);
        frame->Show();
        child = MakeForm();
        child->SetBounds(10, 20, 200, 100);
        // The bounds were set while the child was a top-level form; from here the same numbers
        // count from the frame's client corner.
        child->SetFormStyle(fsMDIChild);
        child->Show();
    }
    ~ChildWindowTest() override { child.reset(); }

    // Asked anew at each use, because the origin moves with the frame.
    POINT ClientOrigin() const {
        POINT origin{0, 0};
        ClientToScreen(frame->Handle(), &origin);
        return origin;
    }
    RECT ChildRect() const {
        RECT r;
        GetWindowRect(child->Handle(), &r);
        return r;
    }

    std::unique_ptr<TForm> frame;
    std::unique_ptr<TForm> child;
};

TEST_F(ChildWindowTest, ChildKeepsItsPlaceInTheFramesClientAreaAndFollowsTheFrame) {
    EXPECT_EQ(GetParent(child->Handle()), frame->Handle());
    EXPECT_EQ(GetParent(frame->Handle()), nullptr);
    EXPECT_EQ(ChildRect().left, ClientOrigin().x + 10);
    EXPECT_EQ(ChildRect().top, ClientOrigin().y + 20);
    EXPECT_EQ(child->Left(), 10);

    // The child's screen position moves along with the frame while its Left, counted from the
    // client area, stays 10.
    frame->SetLeft(150);
    EXPECT_EQ(ChildRect().left, ClientOrigin().x + 10);
    EXPECT_EQ(child->Left(), 10);

    // Leaving the MDI style keeps the number 10 but changes its meaning to a screen position, so
    // the window itself moves.
    child->SetFormStyle(fsNormal);
    EXPECT_EQ(GetParent(child->Handle()), nullptr);
    EXPECT_EQ(ChildRect().left, 10) << "top-level again, at the same numbers";
}

TEST_F(ChildWindowTest, MaximizedChildFillsTheClientAreaAndRestores) {
    ShowWindow(child->Handle(), SW_SHOWMAXIMIZED);
    RECT client;
    GetClientRect(frame->Handle(), &client);
    EXPECT_TRUE(IsZoomed(child->Handle()));
    EXPECT_EQ(ChildRect().left, ClientOrigin().x);
    // A client rectangle starts at (0, 0), so its right and bottom are the width and height the
    // child must fill.
    EXPECT_EQ(ChildRect().right - ChildRect().left, client.right);
    EXPECT_EQ(ChildRect().bottom - ChildRect().top, client.bottom);
    ShowWindow(child->Handle(), SW_RESTORE);
    EXPECT_FALSE(IsZoomed(child->Handle()));
    // Restoring brings back the place and size from before the maximizing.
    EXPECT_EQ(ChildRect().left, ClientOrigin().x + 10);
    EXPECT_EQ(ChildRect().right - ChildRect().left, 200);
}

TEST_F(ChildWindowTest, MinimizedChildIsASmallCaptionBarAtTheBottomLeft) {
    HWND window = child->Handle();
    ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(window));
    RECT client;
    GetClientRect(frame->Handle(), &client);
    const RECT bar = ChildRect();
    EXPECT_EQ(bar.left, ClientOrigin().x);
    // The bar's lower edge meets the lower edge of the client area, so its top depends on the
    // frame's height.
    EXPECT_EQ(bar.bottom, ClientOrigin().y + client.bottom);
    EXPECT_EQ(bar.right - bar.left, GetSystemMetrics(SM_CXMINIMIZED));
    EXPECT_EQ(bar.bottom - bar.top, GetSystemMetrics(SM_CYMINIMIZED));

    RECT own;
    GetClientRect(window, &own);
    EXPECT_EQ(own.right, 0) << "no client area";
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    EXPECT_EQ(origin.x, bar.left) << "client points are measured from the bar's corner";
    EXPECT_EQ(origin.y, bar.top);
    // WM_NCHITTEST takes screen coordinates. Points near two opposite corners of the bar both
    // answer as caption, so there is no border or client part at either.
    EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(bar.left + 1, bar.top + 1)),
              HTCAPTION);
    EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(bar.right - 2, bar.bottom - 1)),
              HTCAPTION);

    ShowWindow(window, SW_RESTORE);
    EXPECT_EQ(ChildRect().left, ClientOrigin().x + 10);
    EXPECT_EQ(ChildRect().bottom - ChildRect().top, 100);
}

TEST_F(ChildWindowTest, PlacementSetsTheMinimizedPosition) {
    HWND window = child->Handle();
    ShowWindow(window, SW_MINIMIZE);
    WINDOWPLACEMENT placement;
    // The length has to be filled in before the call, as the Win32 interface asks.
    placement.length = sizeof(WINDOWPLACEMENT);
    ASSERT_TRUE(GetWindowPlacement(window, &placement));
    // The placement reports the minimized state but still carries the normal position, which is
    // what a restore goes back to.
    EXPECT_EQ(placement.showCmd, UINT(SW_SHOWMINIMIZED));
    EXPECT_EQ(placement.rcNormalPosition.left, 10) << "in the frame's client coordinates";
    EXPECT_EQ(placement.rcNormalPosition.top, 20);

    // ptMinPosition counts only with this flag. showCmd still says minimized from the read above,
    // so the bar moves to (40, 50) at once and the child is not restored.
    placement.flags = WPF_SETMINPOSITION;
    placement.ptMinPosition = POINT{40, 50};
    ASSERT_TRUE(SetWindowPlacement(window, &placement));
    EXPECT_EQ(ChildRect().left, ClientOrigin().x + 40);
    EXPECT_EQ(ChildRect().top, ClientOrigin().y + 50);
    ShowWindow(window, SW_RESTORE);
    EXPECT_EQ(ChildRect().left, ClientOrigin().x + 10);
    // Minimizing a second time returns to x = 40 and not to the bottom left, so the position set
    // outlives a restore.
    ShowWindow(window, SW_MINIMIZE);
    EXPECT_EQ(ChildRect().left, ClientOrigin().x + 40);
    ASSERT_TRUE(GetWindowPlacement(window, &placement));
    EXPECT_EQ(placement.ptMinPosition.x, 40);
}

TEST_F(ChildWindowTest, ChildShowsInsideTheFramesQtWindowAndSurvivesIt) {
    QWidget* native = platform::NativeWindowOf(child->Handle());
    ASSERT_NE(native, nullptr);
    // QWidget::window() gives the top-level widget, so the child's widget lies inside the frame's
    // and is no window of its own to Qt.
    EXPECT_EQ(native->window(), platform::NativeWindowOf(frame->Handle()));
    // Destroying the frame must not take the child's window along: its handle still answers, now
    // without a parent and hidden.
    frame.reset();
    EXPECT_EQ(GetParent(child->Handle()), nullptr);
    EXPECT_FALSE(IsWindowVisible(child->Handle()));
}

TEST_F(ChildWindowTest, WithoutAnMdiFormAChildStaysTopLevel) {
    // The frame was the fixture's MDI form; once it is normal, the new child finds none to go
    // into.
    frame->SetFormStyle(fsNormal);
    auto lone = MakeForm();
    lone->SetFormStyle(fsMDIChild);
    EXPECT_EQ(GetParent(lone->Handle()), nullptr);
}

// A windowless control that records the mouse it gets.
class MouseRecorder : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    // The events in order of arrival; moves carry the position in the control's own coordinates.
    std::vector<std::string> seen;

protected:
    void MouseDown(TMouseButton, TShiftState, int, int) override { seen.push_back("down"); }
    void MouseMove(TShiftState, int x, int y) override {
        seen.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    }
    void MouseUp(TMouseButton, TShiftState, int, int) override { seen.push_back("up"); }
};

using ControlCaptureTest = WindowTest;

TEST_F(ControlCaptureTest, PerformedLeftPressGivesTheControlTheMouseUntilTheRelease) {
    auto form = MakeForm();
    auto* control = new MouseRecorder(form.get());
    control->SetParent(form.get());
    control->SetBounds(10, 10, 20, 20);
    // Perform hands the message straight to the control, past the form's own search for what lies
    // under the mouse. The press must still take the capture, and as the control has no window,
    // the form's handle holds it.
    control->Perform(WM_LBUTTONDOWN, 0, MAKELPARAM(1, 1));
    EXPECT_EQ(GetCapture(), form->Handle()) << "the owner window holds it";
    // The point (150, 60) is far outside the 20-pixel control, which gets it only through the
    // capture, as (150 - 10, 60 - 10) = (140, 50).
    SendMessageA(form->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(150, 60));
    SendMessageA(form->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(150, 60));
    EXPECT_EQ(control->seen, (std::vector<std::string>{"down", "move 140,50", "up"}));
    EXPECT_EQ(GetCapture(), nullptr);
    // The same move after the release no longer reaches the control, so the count stays at three.
    SendMessageA(form->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(150, 60));
    EXPECT_EQ(control->seen.size(), 3u) << "the mouse is the form's again";
}

TEST_F(ControlCaptureTest, CursorPositionFollowsTheMouseAndSetCursorPos) {
    auto form = MakeForm();
    form->Show();
    QWidget* native = platform::NativeWindowOf(form->Handle());
    QTest::mouseMove(native, QPoint(30, 40));
    POINT cursor;
    ASSERT_TRUE(GetCursorPos(&cursor));
    // GetCursorPos answers in screen coordinates, so the widget point is mapped before comparing.
    const QPoint expected = native->mapToGlobal(QPoint(30, 40));
    EXPECT_EQ(cursor.x, expected.x());
    EXPECT_EQ(cursor.y, expected.y());
    SetCursorPos(5, 6);
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 5);
    EXPECT_EQ(cursor.y, 6);
}

}  // namespace
}  // namespace window_tests
