#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "platform/window/NativeWindow.h"
#include "support/WindowTestSupport.h"

namespace window_tests {
namespace {

using MoveLoopEndTest = WindowTest;

// The button went up where the window never heard of it: the next movement
// without the button ends the move as a release would, and moves nothing.
TEST_F(MoveLoopEndTest, MovementWithoutTheButtonEndsAMoveWhoseReleaseWasLost) {
    auto form = MakeForm(100, 80);
    form->Show();
    HWND window = form->Handle();
    MessageLog log(window);
    QWidget* native = platform::NativeWindowOf(window);
    const QPoint grip(50, 10);

    QTest::mousePress(native, Qt::LeftButton, Qt::NoModifier, grip);
    QTest::mouseMove(native, grip + QPoint(10, 10));
    const QPoint at = grip + QPoint(40, 40);
    QMouseEvent buttonless(QEvent::MouseMove, QPointF(at), native->mapToGlobal(QPointF(at)),
                           Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(native, &buttonless);

    EXPECT_EQ(log.Only({WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}),
              (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(form->Left(), 110);
    EXPECT_EQ(form->Top(), 90);
    QTest::mouseRelease(native, Qt::LeftButton, Qt::NoModifier, at);
}

}  // namespace
}  // namespace window_tests
