#include <QWidget>

#include "platform/window/NativeWindow.h"
#include "support/WindowTestSupport.h"

namespace window_tests {
namespace {

using ShownStaysOnTopTest = WindowTest;

bool Topmost(HWND window) { return GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST; }

bool StaysOnTop(HWND window) {
    return platform::NativeWindowOf(window)->windowFlags() & Qt::WindowStaysOnTopHint;
}

// What each WM_WINDOWPOSCHANGED to the window said, read while it is sent:
// the WINDOWPOS lives only as long as the message.
struct PositionLog {
    explicit PositionLog(HWND window) : log(window) {
        log.onMessage = [this](TMessage& m) {
            if (m.Msg == WM_WINDOWPOSCHANGED)
                positions.push_back(*reinterpret_cast<const WINDOWPOS*>(m.LParam));
            return false;
        };
    }
    // The insert-after of each one that names an order.
    std::vector<HWND> Orders() const {
        std::vector<HWND> orders;
        for (const WINDOWPOS& pos : positions)
            if (!(pos.flags & SWP_NOZORDER)) orders.push_back(pos.hwndInsertAfter);
        return orders;
    }
    MessageLog log;
    std::vector<WINDOWPOS> positions;
};

TEST_F(ShownStaysOnTopTest, WindowManagersChangeIsTheRecordsAndAnnouncedAsAnOrder) {
    auto form = MakeForm(100, 80);
    form->Show();
    HWND window = form->Handle();
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    platform::NativeWindowOf(window)->ShownStaysOnTop(true);
    PositionLog log(window);

    platform::NativeWindowOf(window)->ShownStaysOnTop(false);
    EXPECT_FALSE(Topmost(window));
    EXPECT_FALSE(StaysOnTop(window));
    ASSERT_EQ(log.positions.size(), 1u);
    EXPECT_EQ(log.positions[0].hwndInsertAfter, HWND_NOTOPMOST);
    EXPECT_EQ(log.positions[0].flags & (SWP_NOMOVE | SWP_NOSIZE), UINT(SWP_NOMOVE | SWP_NOSIZE));
    // The order alone changed: the window did not move.
    EXPECT_TRUE(log.log.Of(WM_MOVE).empty());

    // The program's own request for the old state is carried out again.
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_TRUE(Topmost(window));
    EXPECT_TRUE(StaysOnTop(window));
}

TEST_F(ShownStaysOnTopTest, ReportOfTheStateAlreadyRecordedAnnouncesNothing) {
    auto form = MakeForm();
    form->Show();
    HWND window = form->Handle();
    PositionLog log(window);
    platform::NativeWindowOf(window)->ShownStaysOnTop(false);
    EXPECT_TRUE(log.Orders().empty());
    platform::NativeWindowOf(window)->ShownStaysOnTop(true);
    platform::NativeWindowOf(window)->ShownStaysOnTop(true);
    EXPECT_EQ(log.Orders(), std::vector<HWND>{HWND_TOPMOST});
}

TEST_F(ShownStaysOnTopTest, ReportFromBeforeTheProgramsRequestIsShownIsNotAChange) {
    auto form = MakeForm();
    form->Show();
    HWND window = form->Handle();
    PositionLog log(window);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // The window system still shows the state from before the request.
    platform::NativeWindowOf(window)->ShownStaysOnTop(false);
    EXPECT_TRUE(Topmost(window));
    EXPECT_TRUE(StaysOnTop(window));
    // Once the request is shown, the window manager's next change counts.
    platform::NativeWindowOf(window)->ShownStaysOnTop(true);
    platform::NativeWindowOf(window)->ShownStaysOnTop(false);
    EXPECT_FALSE(Topmost(window));
    EXPECT_EQ(log.Orders(), std::vector<HWND>{HWND_NOTOPMOST});
}

}  // namespace
}  // namespace window_tests
