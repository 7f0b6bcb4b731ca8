#include "platform/window/WindowManagerMove.h"

#include "platform/window/MoveLoop.h"
#include "platform/window/OneShotTimer.h"
#include "platform/window/PointerButtons.h"
#include "platform/window/WindowLayer.h"

namespace platform {
namespace {

// How long a window manager's move may pause, buttons up, before it counts as
// ended: longer than the gap between two reported steps of a drag or of held
// arrow keys, short enough that the window docks as soon as it is let go.
constexpr int kWindowManagerMoveQuietMs = 250;

}  // namespace

WindowManagerMove::WindowManagerMove(HWND window) : window_(window) {
    SetUpOneShot(end_, kWindowManagerMoveQuietMs, [this] { EndWhenLetGo(); });
}

void WindowManagerMove::MovedTo(int x, int y) {
    if (WindowManagerMoved(window_, x, y) && MoveLoopIs(window_, MoveKind::WindowManager))
        end_.start();
}

void WindowManagerMove::EndWhenLetGo() {
    if (!MoveLoopIs(window_, MoveKind::WindowManager)) return;
    // A drag held still is not over.
    if (PointerButtonsHeld()) {
        end_.start();
        return;
    }
    DeliverReportingErrors([&] { EndMoveLoop(window_); });
}

}  // namespace platform
