// A move that the window manager makes (Alt+drag, its own keyboard move) is a
// move to the window procedure too: WM_ENTERSIZEMOVE at its first step, WM_MOVE
// at each, WM_EXITSIZEMOVE once it has been quiet a moment. The layer's own
// moves, reported back late by the window system, are no such move.

#include <QTest>

#include "support/WindowTestSupport.h"

namespace window_tests {
namespace {

class WindowManagerMoveTest : public ShownFormTest {
protected:
    // The window system reports the window at a place the layer never asked for.
    void WindowManagerMovesTo(QPoint place) { native->move(place); }
};

TEST_F(WindowManagerMoveTest, StepsMakeOneMoveThatEndsWhenQuiet) {
    WindowManagerMovesTo(QPoint(120, 90));
    WindowManagerMovesTo(QPoint(140, 100));
    EXPECT_EQ(Bracket(), std::vector<UINT>{WM_ENTERSIZEMOVE});
    EXPECT_EQ(log->Count(WM_MOVE), 2);
    EXPECT_EQ(form->Left(), 140);
    EXPECT_EQ(form->Top(), 100);
    EXPECT_EQ(GetCapture(), window) << "the window leads its move";
    QTRY_COMPARE_WITH_TIMEOUT(log->Count(WM_EXITSIZEMOVE), 1, 5000);
    EXPECT_EQ(Bracket(), (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(WindowManagerMoveTest, LayersOwnMovesReportedLateAreNoMove) {
    SetWindowPos(window, nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetWindowPos(window, nullptr, 220, 160, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // The window system reports the first place after the second was asked for.
    WindowManagerMovesTo(QPoint(200, 150));
    EXPECT_EQ(form->Left(), 220);
    EXPECT_EQ(form->Top(), 160);
    EXPECT_EQ(Bracket(), std::vector<UINT>{});
    QTest::qWait(400);
    EXPECT_EQ(Bracket(), std::vector<UINT>{});
}

TEST_F(WindowManagerMoveTest, CaptionDragIsNotAlsoAWindowManagerMove) {
    const QPoint grip(100, 10);
    QTest::mousePress(native, Qt::LeftButton, Qt::NoModifier, grip);
    QTest::mouseMove(native, grip + QPoint(30, 30));
    QTest::mouseRelease(native, Qt::LeftButton, Qt::NoModifier, grip + QPoint(30, 30));
    QTest::qWait(400);
    EXPECT_EQ(Bracket(), (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
}

}  // namespace
}  // namespace window_tests
