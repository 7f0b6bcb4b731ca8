// The system menu's Move and Size: the window follows the arrow keys and the
// mouse until Enter or a click, Esc puts it back, and the window procedure
// hears it as a move from WM_ENTERSIZEMOVE to WM_EXITSIZEMOVE. Only a sizable
// frame is sized.

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "platform/win32/Input.h"
#include "support/WindowTestSupport.h"

namespace window_tests {
namespace {

class KeyboardMoveTest : public ShownFormTest {
protected:
    // Placing the pointer makes the offscreen platform queue pointer events:
    // they reach this test's window, not a later test's.
    ~KeyboardMoveTest() override { QApplication::processEvents(); }
    void ChooseMove() { SendMessageA(window, WM_SYSCOMMAND, SC_MOVE, 0); }
    void Key(Qt::Key key) { QTest::keyClick(native, key); }
    // The pointer, buttons up, at a screen point.
    void PointerAt(QPoint screen) {
        const QPointF local = native->mapFromGlobal(QPointF(screen));
        QMouseEvent move(QEvent::MouseMove, local, QPointF(screen), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(native, &move);
    }
};

const std::vector<UINT> kOneWholeMove{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE};

TEST_F(KeyboardMoveTest, ArrowKeysMoveAndEnterEndsTheMove) {
    ChooseMove();
    EXPECT_EQ(Bracket(), std::vector<UINT>{WM_ENTERSIZEMOVE});
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    EXPECT_EQ(form->Left(), 116);
    EXPECT_EQ(form->Top(), 88);
    EXPECT_EQ(log->Count(WM_MOVE), 3);
    Key(Qt::Key_Left);
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    Key(Qt::Key_Return);
    EXPECT_EQ(form->Left(), 108);
    EXPECT_EQ(form->Top(), 72);
    EXPECT_EQ(Bracket(), kOneWholeMove);
    EXPECT_EQ(GetCapture(), nullptr);
    // Keys after the move are the window's again.
    Key(Qt::Key_Right);
    EXPECT_EQ(form->Left(), 108);
    EXPECT_EQ(log->Count(WM_KEYDOWN), 1);
    EXPECT_EQ(log->Count(WM_KEYDOWN) + log->Count(WM_CHAR), 1) << "the move's keys reach no one";
}

TEST_F(KeyboardMoveTest, EscapePutsTheWindowBack) {
    ChooseMove();
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    POINT cursor;
    GetCursorPos(&cursor);
    PointerAt(QPoint(cursor.x + 50, cursor.y + 40));
    EXPECT_EQ(form->Left(), 158);
    Key(Qt::Key_Escape);
    EXPECT_EQ(form->Left(), 100);
    EXPECT_EQ(form->Top(), 80);
    EXPECT_EQ(Bracket(), kOneWholeMove);
}

// The window follows the pointer from where it is, no button held (the
// pointer is not moved: a desktop may ignore that and the window would jump),
// and a click ends the move there without reaching the window.
TEST_F(KeyboardMoveTest, WindowFollowsTheMouseUntilAClick) {
    const QPoint start(150, 95);
    PointerAt(start);
    ChooseMove();
    POINT pointer;
    GetCursorPos(&pointer);
    EXPECT_EQ(QPoint(pointer.x, pointer.y), start) << "the pointer stays where it is";
    PointerAt(QPoint(start.x() + 30, start.y() - 20));
    EXPECT_EQ(form->Left(), 130);
    EXPECT_EQ(form->Top(), 60);
    const QPoint at = native->mapFromGlobal(QPoint(start.x() + 30, start.y() - 20));
    QTest::mouseClick(native, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(Bracket(), kOneWholeMove);
    EXPECT_EQ(log->Only({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_NCLBUTTONDOWN, WM_NCLBUTTONUP}),
              std::vector<UINT>{});
    PointerAt(QPoint(start.x() + 80, start.y()));
    EXPECT_EQ(form->Left(), 130) << "the move is over";
}

TEST_F(KeyboardMoveTest, SizeOnAFixedFrameDoesNothing) {
    SendMessageA(window, WM_SYSCOMMAND, SC_SIZE, 0);
    Key(Qt::Key_Right);
    EXPECT_EQ(Bracket(), std::vector<UINT>{});
    EXPECT_EQ(form->Left(), 100);
    EXPECT_EQ(form->Width(), 200);
}

// The first arrow picks the edge; the next ones and the mouse move it.
TEST_F(KeyboardMoveTest, SizeOnASizableFrameMovesTheEdgeTheFirstArrowPicks) {
    form->SetBorderStyle(bsSizeable);
    SendMessageA(window, WM_SYSCOMMAND, SC_SIZE, 0);
    Key(Qt::Key_Right);
    EXPECT_EQ(form->Width(), 200) << "the first arrow only picks the edge";
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    EXPECT_EQ(form->Width(), 216);
    POINT cursor;
    GetCursorPos(&cursor);
    PointerAt(QPoint(cursor.x - 50, cursor.y + 30));
    EXPECT_EQ(form->Width(), 166);
    EXPECT_EQ(form->Left(), 100);
    EXPECT_EQ(form->Height(), 100);
    Key(Qt::Key_Return);
    EXPECT_EQ(Bracket(), kOneWholeMove);
    EXPECT_GT(log->Count(WM_SIZE), 0);
}

TEST_F(KeyboardMoveTest, EscapeAfterSizingPutsTheWindowBack) {
    form->SetBorderStyle(bsSizeable);
    SendMessageA(window, WM_SYSCOMMAND, SC_SIZE, 0);
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    EXPECT_EQ(form->Top(), 72);
    EXPECT_EQ(form->Height(), 108);
    Key(Qt::Key_Escape);
    EXPECT_EQ(form->Top(), 80);
    EXPECT_EQ(form->Height(), 100);
    EXPECT_EQ(Bracket(), kOneWholeMove);
}

}  // namespace
}  // namespace window_tests
