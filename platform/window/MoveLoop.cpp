#include "platform/window/MoveLoop.h"

#include "platform/window/WindowRecord.h"

namespace platform {

void StartMoveLoop(HWND window, POINT anchor) {
    WindowRecord* record = LiveWindow(window);
    if (!record || record->moveLoop.active) return;
    record->moveLoop = MoveLoopState{true, anchor, POINT{record->rect.left, record->rect.top}};
    // The window that the move loop holds the capture for leads the move.
    SetCapture(window);
    SendMessageA(window, WM_ENTERSIZEMOVE, 0, 0);
}

bool MoveLoopRunning(HWND window) {
    WindowRecord* record = LiveWindow(window);
    return record && record->moveLoop.active;
}

bool FollowMoveLoop(HWND window, POINT cursor) {
    WindowRecord* record = LiveWindow(window);
    if (!record || !record->moveLoop.active) return false;
    const MoveLoopState& loop = record->moveLoop;
    SetWindowPos(window, nullptr, loop.startPos.x + (cursor.x - loop.anchor.x),
                 loop.startPos.y + (cursor.y - loop.anchor.y), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

bool EndMoveLoop(HWND window) {
    WindowRecord* record = LiveWindow(window);
    if (!record || !record->moveLoop.active) return false;
    record->moveLoop.active = false;
    if (GetCapture() == window) ReleaseCapture();
    SendMessageA(window, WM_EXITSIZEMOVE, 0, 0);
    return true;
}

}  // namespace platform
