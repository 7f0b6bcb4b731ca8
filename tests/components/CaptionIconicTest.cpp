// A minimized MDI child's small bar under the mouse: press and release opens
// the system menu under it (a double click meanwhile restores the window);
// press and move drags it and records where it was dropped.

#include <QTest>

#include "CaptionTestSupport.h"
#include "platform/win32/Placement.h"
#include "platform/window/MouseHooks.h"
#include "platform/window/NativeWindow.h"
#include "support/PopupMenuRecorder.h"

namespace caption_tests {
namespace {

class CaptionIconicTest : public CaptionTest {
protected:
    // The order matters. The log goes on the window before the caption, so the caption's procedure
    // stands in front and the log counts only what the caption passes on. The window is minimized
    // last, and the native widget that receives the mouse events is looked up after that.
    CaptionIconicTest() {
        frame = MakeForm(bsSizeable, kAllIcons, 500, 400);
        frame->SetFormStyle(fsMDIForm);
        frame->Show();
        child = MakeForm(bsSizeable, kAllIcons, 240, 160);
        child->SetFormStyle(fsMDIChild);
        window = child->Handle();
        behind = std::make_unique<MessageLog>(window);
        caption = new TestCaption(child.get());
        child->Show();
        ShowWindow(window, SW_MINIMIZE);
        native = platform::NativeWindowOf(window);
    }
    // The log comes off while its window still exists, and the child goes before the frame that
    // contains it.
    ~CaptionIconicTest() override {
        behind.reset();
        child.reset();
    }
    // In screen coordinates, read afresh on each call, so that results from before and after a
    // drag can be compared.
    RECT WindowRect() const {
        RECT r;
        GetWindowRect(window, &r);
        return r;
    }

    testing_support::PopupMenuRecorder menus;
    std::unique_ptr<TForm> frame;
    std::unique_ptr<TForm> child;
    HWND window = nullptr;
    std::unique_ptr<MessageLog> behind;
    TestCaption* caption = nullptr;
    QWidget* native = nullptr;
    // On the bar's text, away from the icon and the buttons.
    const QPoint grip{60, 10};
};

TEST_F(CaptionIconicTest, MinimizedChildIsASmallBarAtTheBottomOfTheFramesClientArea) {
    ASSERT_TRUE(IsIconic(window));
    ASSERT_NE(native, nullptr);
    RECT client;
    GetClientRect(frame->Handle(), &client);
    // The client area's bottom edge is exclusive, as is the bar's, so the two can be compared
    // directly once the corner is converted to screen coordinates.
    POINT corner{0, client.bottom};
    ClientToScreen(frame->Handle(), &corner);
    const RECT bar = WindowRect();
    EXPECT_EQ(bar.left, corner.x);
    EXPECT_EQ(bar.bottom, corner.y);
    EXPECT_EQ(bar.right - bar.left, GetSystemMetrics(SM_CXMINIMIZED));
    EXPECT_EQ(bar.bottom - bar.top, GetSystemMetrics(SM_CYMINIMIZED));
}

TEST_F(CaptionIconicTest, PressAndReleaseOpensTheMenuUnderTheBar) {
    const RECT before = WindowRect();
    QTest::mousePress(native, Qt::LeftButton, Qt::NoModifier, grip);
    // The press alone only arms the bar and captures the mouse. Whether it becomes a menu or a
    // drag depends on what comes next, a release or a move.
    EXPECT_TRUE(caption->IconicPressed);
    EXPECT_EQ(GetCapture(), window);
    QTest::mouseRelease(native, Qt::LeftButton, Qt::NoModifier, grip);

    ASSERT_EQ(menus.requests.size(), 1u);
    const platform::PopupMenuRequest& menu = menus.requests[0];
    EXPECT_EQ(menu.flags, TPM_VERTICAL);
    EXPECT_EQ(menu.at.x, before.left);
    // The menu opens just below the bar: with a frame of 3 and a caption height of 18, that is 2 *
    // 3 + 18 = 24 pixels under the window's top.
    EXPECT_EQ(menu.at.y, before.top + 2 * caption->FrameTop + caption->CaptionHeight);
    // The excluded rectangle is the whole bar, which keeps the menu from covering it if it has to
    // be placed elsewhere.
    ASSERT_TRUE(menu.excludes);
    EXPECT_EQ(menu.exclusion.left, before.left);
    EXPECT_EQ(menu.exclusion.top, before.top);
    EXPECT_EQ(menu.exclusion.right, before.right);
    EXPECT_EQ(menu.exclusion.bottom, before.bottom);
    EXPECT_EQ(behind->Count(WM_LBUTTONUP), 0) << "the release is not passed on";
    EXPECT_EQ(behind->Count(WM_NCLBUTTONDOWN), 0);
    EXPECT_FALSE(caption->IconicPressed);
    EXPECT_TRUE(IsIconic(window));
    EXPECT_EQ(GetCapture(), nullptr);
    const RECT after = WindowRect();
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
}

TEST_F(CaptionIconicTest, DoubleClickWhileTheMenuIsOpenRestoresTheWindow) {
    struct Case {
        const char* name;
        UINT input;
        bool restores;
    };
    for (const Case& c : {Case{"single click", WM_LBUTTONDOWN, false},
                          Case{"double click", WM_LBUTTONDBLCLK, true}}) {
        SCOPED_TRACE(c.name);
        // Each round has to start from the minimized state, whatever the round before did to the
        // window.
        ShowWindow(window, SW_MINIMIZE);
        // Runs while the menu is open, between the release and its return, and drops the second
        // click at the point where the menu was requested. Only the double click may restore the
        // window.
        menus.whileOpen = [&](const platform::PopupMenuRequest& request) {
            platform::MouseHooksDrop(c.input, request.at, window, HTCAPTION);
        };
        QTest::mousePress(native, Qt::LeftButton, Qt::NoModifier, grip);
        QTest::mouseRelease(native, Qt::LeftButton, Qt::NoModifier, grip);
        EXPECT_EQ(IsIconic(window) == FALSE, c.restores);
    }
    // With the menu closed, nothing may take a dropped double click any more, so the hook must not
    // outlive the menu.
    EXPECT_FALSE(platform::MouseHooksDrop(WM_LBUTTONDBLCLK, POINT{0, 0}, window, HTCAPTION));
}

TEST_F(CaptionIconicTest, MovingOnePixelDragsTheBarAndRecordsWhereItWasDropped) {
    const RECT before = WindowRect();
    QTest::mousePress(native, Qt::LeftButton, Qt::NoModifier, grip);
    // A single pixel is enough to turn the press into a drag; there is no larger threshold.
    QTest::mouseMove(native, grip + QPoint(1, 0));
    EXPECT_TRUE(caption->IconicDragging);
    const RECT moved = WindowRect();
    EXPECT_EQ(moved.left, before.left + 1);
    EXPECT_EQ(moved.top, before.top);
    // The position is relative to the bar, which has moved one pixel right. The same grip is
    // therefore the screen point the mouse was moved to, and the release adds no further movement.
    QTest::mouseRelease(native, Qt::LeftButton, Qt::NoModifier, grip);

    EXPECT_TRUE(menus.requests.empty());
    EXPECT_FALSE(caption->IconicDragging);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(behind->Count(WM_LBUTTONUP), 1) << "the end of a drag goes on";
    WINDOWPLACEMENT placement;
    // GetWindowPlacement needs the structure's length set before the call.
    placement.length = sizeof(WINDOWPLACEMENT);
    ASSERT_TRUE(GetWindowPlacement(window, &placement));
    POINT dropped{moved.left, moved.top};
    // The recorded minimized position is relative to the frame's client area, while WindowRect
    // gives screen coordinates.
    ScreenToClient(frame->Handle(), &dropped);
    EXPECT_EQ(placement.ptMinPosition.x, dropped.x);
    EXPECT_EQ(placement.ptMinPosition.y, dropped.y);

    // Minimized again later, the bar goes back where it was dropped.
    ShowWindow(window, SW_RESTORE);
    // Without a real restore in between, the second minimize would change nothing and the position
    // checks would prove nothing.
    ASSERT_FALSE(IsIconic(window));
    ShowWindow(window, SW_MINIMIZE);
    EXPECT_EQ(WindowRect().left, moved.left);
    EXPECT_EQ(WindowRect().top, moved.top);
}

}  // namespace
}  // namespace caption_tests
