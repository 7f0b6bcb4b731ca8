#include "platform/window/MoveLoop.h"

#include "platform/win32/Input.h"
#include "platform/win32/Keys.h"
#include "platform/window/FrameGeometry.h"
#include "platform/window/NativeWindow.h"
#include "platform/window/WindowRecord.h"

namespace platform {
namespace {

// How far an arrow key moves the window in a keyboard move.
constexpr int kArrowStep = 8;

void Begin(HWND window, WindowRecord& record, POINT anchor, MoveKind kind) {
    record.moveLoop = MoveLoopState{true, anchor, POINT{record.rect.left, record.rect.top}, kind};
    // The window that the move loop holds the capture for leads the move.
    SetCapture(window);
    SendMessageA(window, WM_ENTERSIZEMOVE, 0, 0);
}

void MoveTo(HWND window, int x, int y) {
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The middle of the caption bar in screen coordinates, or of the window
// without one.
POINT CaptionMiddle(const WindowRecord& record) {
    const RECT& r = record.rect;
    const FrameLayout layout =
        LayoutFrame(record.style, record.exStyle, r.right - r.left, r.bottom - r.top);
    const RECT area = IsEmptyRect(layout.caption) ? RECT{0, 0, r.right - r.left, r.bottom - r.top}
                                                  : layout.caption;
    return POINT{r.left + (area.left + area.right) / 2, r.top + (area.top + area.bottom) / 2};
}

}  // namespace

void StartMoveLoop(HWND window, POINT anchor) {
    WindowRecord* record = LiveWindow(window);
    if (!record || record->moveLoop.active) return;
    Begin(window, *record, anchor, MoveKind::Drag);
}

void StartKeyboardMoveLoop(HWND window) {
    WindowRecord* record = LiveWindow(window);
    if (!record || record->moveLoop.active) return;
    const POINT middle = CaptionMiddle(*record);
    SetCursorPos(middle.x, middle.y);
    Begin(window, *record, middle, MoveKind::Keyboard);
    if (NativeWindow* native = NativeWindowOf(window)) {
        native->grabMouse();
        native->grabKeyboard();
    }
}

bool MoveLoopRunning(HWND window) {
    WindowRecord* record = LiveWindow(window);
    return record && record->moveLoop.active;
}

bool MoveLoopIs(HWND window, MoveKind kind) {
    WindowRecord* record = LiveWindow(window);
    return record && record->moveLoop.active && record->moveLoop.kind == kind;
}

bool FollowMoveLoop(HWND window, POINT cursor) {
    WindowRecord* record = LiveWindow(window);
    if (!record || !record->moveLoop.active || record->moveLoop.kind == MoveKind::WindowManager)
        return false;
    const MoveLoopState& loop = record->moveLoop;
    MoveTo(window, loop.startPos.x + (cursor.x - loop.anchor.x),
           loop.startPos.y + (cursor.y - loop.anchor.y));
    return true;
}

bool MoveLoopKey(HWND window, WORD virtualKey) {
    if (!MoveLoopIs(window, MoveKind::Keyboard)) return false;
    WindowRecord& record = *LiveWindow(window);
    int dx = 0, dy = 0;
    switch (virtualKey) {
        case VK_LEFT:
            dx = -kArrowStep;
            break;
        case VK_RIGHT:
            dx = kArrowStep;
            break;
        case VK_UP:
            dy = -kArrowStep;
            break;
        case VK_DOWN:
            dy = kArrowStep;
            break;
        case VK_RETURN:
            EndMoveLoop(window);
            return true;
        case VK_ESCAPE:
            MoveTo(window, record.moveLoop.startPos.x, record.moveLoop.startPos.y);
            EndMoveLoop(window);
            return true;
        default:
            // Other keys do nothing while the window moves.
            return true;
    }
    // The pointer goes along, so that the mouse goes on from where the window is.
    POINT cursor;
    GetCursorPos(&cursor);
    cursor.x += dx;
    cursor.y += dy;
    SetCursorPos(cursor.x, cursor.y);
    FollowMoveLoop(window, cursor);
    return true;
}

bool EndMoveLoop(HWND window) {
    WindowRecord* record = LiveWindow(window);
    if (!record || !record->moveLoop.active) return false;
    record->moveLoop.active = false;
    if (record->moveLoop.kind == MoveKind::Keyboard)
        if (NativeWindow* native = NativeWindowOf(window)) {
            native->releaseKeyboard();
            native->releaseMouse();
        }
    if (GetCapture() == window) ReleaseCapture();
    SendMessageA(window, WM_EXITSIZEMOVE, 0, 0);
    return true;
}

bool WindowManagerMoved(HWND window, int x, int y) {
    WindowRecord* record = LiveWindow(window);
    if (!record) return false;
    // The window manager's first placing of the window is no move.
    const bool placing = record->windowManagerPlaces;
    if (record->rect.left == x && record->rect.top == y) {
        record->windowManagerPlaces = false;
        return false;
    }
    if (!placing && !record->moveLoop.active) {
        POINT cursor;
        GetCursorPos(&cursor);
        Begin(window, *record, cursor, MoveKind::WindowManager);
        if (!LiveWindow(window)) return false;
    }
    WindowMovedBySystem(window, x, y);
    return true;
}

}  // namespace platform
