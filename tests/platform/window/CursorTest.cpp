/*
 * Checks cursors in three layers: LoadCursorA hands out the stock ones, TScreenCursors maps
 * numbers to them, and a control names a number that becomes the Qt pointer shape over it. The
 * control tests use the shared Screen object and read the shape from the form's native widget
 * after a mouse move.
 */
#include <QTest>

#include "platform/vcl/Labels.h"
#include "platform/vcl/ScreenObject.h"
#include "platform/win32/ProgramInstance.h"
#include "platform/window/Cursors.h"
#include "platform/window/NativeWindow.h"
#include "support/WindowTestSupport.h"

namespace window_tests {
namespace {

TEST(LoadCursorTest, StockCursorsAreSharedAndTheProgramModuleHasNone) {
    const HCURSOR hand = LoadCursorA(nullptr, IDC_HAND);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(LoadCursorA(nullptr, IDC_HAND), hand);
    EXPECT_NE(LoadCursorA(nullptr, IDC_ARROW), hand);
    // The program module has no cursors of its own, not even under a stock identifier, and a stock
    // cursor cannot be asked for by an arbitrary name.
    EXPECT_EQ(LoadCursorA(HInstance, "LINK"), nullptr);
    EXPECT_EQ(LoadCursorA(HInstance, IDC_HAND), nullptr);
    EXPECT_EQ(LoadCursorA(nullptr, "LINK"), nullptr);
}

TEST(ScreenCursorsTest, StandardNumbersHaveTheSystemCursorsAndOthersTheArrow) {
    TScreenCursors cursors;
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    EXPECT_EQ(cursors.Cursors(crHandPoint), LoadCursorA(nullptr, IDC_HAND));
    EXPECT_EQ(cursors.Cursors(crIBeam), LoadCursorA(nullptr, IDC_IBEAM));
    EXPECT_EQ(cursors.Cursors(crDefault), arrow);
    // Nothing is registered under 1, so the arrow stands in.
    EXPECT_EQ(cursors.Cursors(1), arrow);
}

TEST(ScreenCursorsTest, RegisteringNoCursorRemovesTheNumbersCursor) {
    TScreenCursors cursors;
    const HCURSOR hand = LoadCursorA(nullptr, IDC_HAND);
    cursors.SetCursors(1, hand);
    EXPECT_EQ(cursors.Cursors(1), hand);
    cursors.SetCursors(1, nullptr);
    EXPECT_EQ(cursors.Cursors(1), LoadCursorA(nullptr, IDC_ARROW));
    // A standard number can lose its cursor as well; it then gives the arrow and does not go back
    // to the hand.
    cursors.SetCursors(crHandPoint, nullptr);
    EXPECT_EQ(cursors.Cursors(crHandPoint), LoadCursorA(nullptr, IDC_ARROW));
}

class ControlCursorTest : public WindowTest {
protected:
    static constexpr TCursor crTest = 7;

    ControlCursorTest() : form(MakeForm(100, 80)) {
        form->SetBorderIcons({});
        label = new TCustomLabel(form.get());
        label->SetBounds(10, 5, 60, 16);
        label->SetParent(form.get());
    }
    // Screen outlives the test, so a cursor left under crTest would reach later tests that expect
    // the number to be free.
    ~ControlCursorTest() override { Screen->SetCursors(crTest, nullptr); }

    // The pointer's shape after moving to a client point.
    Qt::CursorShape ShapeAt(int x, int y) {
        // The native widget counts from the window's corner, so the client point goes through
        // screen coordinates. The move comes before the reading because it is what sets the shape.
        POINT p{x, y};
        ClientToScreen(form->Handle(), &p);
        RECT r;
        GetWindowRect(form->Handle(), &r);
        QWidget* native = platform::NativeWindowOf(form->Handle());
        QTest::mouseMove(native, QPoint(p.x - r.left, p.y - r.top));
        return native->cursor().shape();
    }

    std::unique_ptr<TForm> form;
    TCustomLabel* label;
};

TEST_F(ControlCursorTest, PointerOverAControlShowsTheScreenCursorOfItsNumber) {
    label->SetCursor(crHandPoint);
    form->Show();
    EXPECT_EQ(ShapeAt(15, 10), Qt::PointingHandCursor);
    // The label covers x from 10 to 69, so 100 is on the bare form.
    EXPECT_EQ(ShapeAt(100, 10), Qt::ArrowCursor);
}

TEST_F(ControlCursorTest, ANumberWithoutACursorShowsTheArrow) {
    label->SetCursor(crTest);
    form->Show();
    EXPECT_EQ(ShapeAt(15, 10), Qt::ArrowCursor);
    Screen->SetCursors(crTest, LoadCursorA(nullptr, IDC_CROSS));
    // The label keeps the number and not a cursor, so one registered later shows without another
    // SetCursor. The point is a pixel further on, still over the label, so the pointer really
    // moves.
    EXPECT_EQ(ShapeAt(16, 10), Qt::CrossCursor);
}

}  // namespace
}  // namespace window_tests
