/*
 * Checks that a form's place, size, visibility, topmost state and caption agree between the form's
 * properties, the window calls and the Qt widget behind the handle. The tests change one side and
 * read the others straight after, so a change has to be complete when its call returns. A
 * MessageLog on the handle records what reaches the window procedure, and its callback returns
 * false to let a message go on. The widget exists only from the first Show, so tests that read it
 * show the form first.
 */
#include <QWidget>

#include "platform/window/NativeWindow.h"
#include "support/WindowTestSupport.h"

namespace window_tests {
namespace {

using WindowPositionTest = WindowTest;

// One way to act on a form that starts at (100, 80), with the number of WM_MOVE messages it must
// cause and the place it must end at.
struct MoveCase {
    const char* what;
    std::function<void(TForm&)> act;
    int expectedMoves;
    POINT expectedPlace;
};

TEST_F(WindowPositionTest, MoveReachesTheProcedureBeforeTheCallReturnsAndNotForAnUnchangedPlace) {
    const std::vector<MoveCase> cases{
        {"SetLeft", [](TForm& f) { f.SetLeft(150); }, 1, {150, 80}},
        {"SetTop", [](TForm& f) { f.SetTop(30); }, 1, {100, 30}},
        {"SetWindowPos",
         [](TForm& f) { SetWindowPos(f.Handle(), nullptr, 5, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
         1,
         {5, 6}},
        {"unchanged Left", [](TForm& f) { f.SetLeft(100); }, 0, {100, 80}},
        {"unchanged SetWindowPos",
         [](TForm& f) { SetWindowPos(f.Handle(), nullptr, 100, 80, 200, 100, SWP_NOZORDER); },
         0,
         {100, 80}},
        {"SWP_NOMOVE",
         [](TForm& f) {
             // SWP_NOMOVE makes the call ignore 7, 7, so only the stacking order changes and no
             // WM_MOVE may come.
             SetWindowPos(f.Handle(), HWND_TOPMOST, 7, 7, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
         },
         0,
         {100, 80}},
    };
    // Each case gets a fresh form for the hidden and the shown run, so no move builds on an
    // earlier one.
    for (const MoveCase& c : cases) {
        for (bool shown : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (shown ? " shown" : " hidden"));
            auto form = MakeForm(100, 80);
            if (shown) form->Show();
            // Attached after Show, so messages from creating and showing the form are not counted.
            MessageLog log(form->Handle());
            std::vector<POINT> seenInMove;
            log.onMessage = [&](TMessage& m) {
                if (m.Msg == WM_MOVE) seenInMove.push_back(POINT{form->Left(), form->Top()});
                return false;
            };
            c.act(*form);
            // Has to stop the test on a mismatch, since seenInMove[0] is read next and must exist.
            ASSERT_EQ(static_cast<int>(seenInMove.size()), c.expectedMoves);
            if (c.expectedMoves) {
                // The form already reads its new place inside WM_MOVE.
                EXPECT_EQ(seenInMove[0].x, c.expectedPlace.x);
                EXPECT_EQ(seenInMove[0].y, c.expectedPlace.y);
            }
            RECT r;
            GetWindowRect(form->Handle(), &r);
            EXPECT_EQ(r.left, c.expectedPlace.x);
            EXPECT_EQ(r.top, c.expectedPlace.y);
            // A form that was never shown has no widget to compare with.
            if (shown) {
                const QWidget* native = platform::NativeWindowOf(form->Handle());
                EXPECT_EQ(native->pos(), QPoint(c.expectedPlace.x, c.expectedPlace.y));
            }
        }
    }
}

TEST_F(WindowPositionTest, MoveInsideWMMoveLeavesTheNativeWindowAtTheLatestPlace) {
    auto form = MakeForm(100, 80);
    form->Show();
    MessageLog log(form->Handle());
    // SetLeft(13) sends the first WM_MOVE, in which Left is 13 and the callback calls SetLeft(0).
    // That sends the second one inside the first; Left is then 0, so the condition fails and the
    // recursion ends. When the outer SetLeft resumes, it must not put the widget back at 13.
    log.onMessage = [&](TMessage& m) {
        // Snaps like an edge-docking component does, re-entering the move.
        if (m.Msg == WM_MOVE && form->Left() == 13) form->SetLeft(0);
        return false;
    };
    form->SetLeft(13);
    EXPECT_EQ(form->Left(), 0);
    EXPECT_EQ(log.Count(WM_MOVE), 2);
    EXPECT_EQ(platform::NativeWindowOf(form->Handle())->pos().x(), 0);
}

TEST_F(WindowPositionTest, ClientSizeAndOuterRectangleFollowTheFrame) {
    auto form = MakeForm();
    form->SetBorderIcons({});
    form->SetClientWidth(169);
    form->SetClientHeight(25);
    RECT window, client;
    GetWindowRect(form->Handle(), &window);
    GetClientRect(form->Handle(), &client);
    // A single frame is 3 pixels on each side, the caption 19 high.
    EXPECT_EQ(window.right - window.left, 169 + 6);
    // The frame counts twice and the caption once: 25 + 6 + 19 = 50.
    EXPECT_EQ(window.bottom - window.top, 25 + 6 + 19);
    EXPECT_EQ(client.right, 169);
    EXPECT_EQ(client.bottom, 25);
    POINT origin{0, 0};
    ClientToScreen(form->Handle(), &origin);
    EXPECT_EQ(origin.x, window.left + 3);
    EXPECT_EQ(origin.y, window.top + 3 + 19);
}

TEST_F(WindowPositionTest, HiddenFormHasNoNativeWindowUntilFirstShown) {
    auto form = MakeForm();
    form->SetVisible(false);
    EXPECT_EQ(platform::NativeWindowOf(form->Handle()), nullptr);
    form->Show();
    ASSERT_NE(platform::NativeWindowOf(form->Handle()), nullptr);
    EXPECT_TRUE(platform::NativeWindowOf(form->Handle())->isVisible());
    // Hiding keeps the widget and only makes it invisible, so the lookup below still finds one.
    form->Hide();
    EXPECT_FALSE(platform::NativeWindowOf(form->Handle())->isVisible());
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
}

TEST_F(WindowPositionTest, TopmostIsAnExtendedStyleAndAStaysOnTopNativeWindow) {
    auto form = MakeForm();
    form->Show();
    HWND window = form->Handle();
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(platform::NativeWindowOf(window)->windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt hides a widget when its window flags change, so the layer has to show it again.
    EXPECT_TRUE(platform::NativeWindowOf(window)->isVisible());
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_FALSE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(platform::NativeWindowOf(window)->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(WindowPositionTest, CaptionIsTheNativeWindowTitleAtOnce) {
    auto form = MakeForm();
    form->Show();
    // The leading space must survive in both the widget's title and the window text.
    form->SetCaption(" Light Spindo (E:)");
    EXPECT_EQ(platform::NativeWindowOf(form->Handle())->windowTitle(),
              QString(" Light Spindo (E:)"));
    char text[64];
    GetWindowTextA(form->Handle(), text, sizeof text);
    EXPECT_STREQ(text, " Light Spindo (E:)");
}

}  // namespace
}  // namespace window_tests
