#include "platform/window/MoveLoop.h"

#include <algorithm>
#include <cstdlib>

#include "WindowRecord.h"
#include "platform/win32/Input.h"
#include "platform/win32/Keys.h"
#include "platform/window/NativeWindow.h"

namespace platform {

// The running move or size of a window.
struct MoveLoopState {
    bool active = false;
    POINT anchor;    // the press point, screen coordinates
    POINT startPos;  // the window's top-left corner at the press
    MoveKind kind = MoveKind::Drag;
    RECT startRect;      // the window's rectangle at the start
    unsigned edges = 0;  // the edges a keyboard size moves, once chosen
};

namespace {

// How far an arrow key moves the window in a keyboard move.
constexpr int kArrowStep = 8;

// The edges a keyboard size moves.
constexpr unsigned kLeftEdge = 1, kTopEdge = 2, kRightEdge = 4, kBottomEdge = 8;
// The smallest size a keyboard size leaves.
constexpr int kSmallestSide = 32;

void Begin(HWND window, WindowRecord& record, POINT anchor, MoveKind kind) {
    const RECT& r = record.place.Rect();
    record.moveLoop.Get() = MoveLoopState{true, anchor, POINT{r.left, r.top}, kind, r};
    // The window that the move loop holds the capture for leads the move.
    SetCapture(window);
    SendMessageA(window, WM_ENTERSIZEMOVE, 0, 0);
}

// The system menu's loops follow the pointer from where it is and take the
// mouse and the keyboard, wherever the pointer goes.
void BeginKeyboardLoop(HWND window, WindowRecord& record, POINT pointer, MoveKind kind) {
    Begin(window, record, pointer, kind);
    if (NativeWindow* native = NativeWindowOf(window)) {
        native->grabMouse();
        native->grabKeyboard();
    }
}

void MoveTo(HWND window, int x, int y) {
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PlaceAt(HWND window, const RECT& r) {
    SetWindowPos(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The chosen edges follow the pointer.
void SizeTo(HWND window, WindowRecord& record, POINT cursor) {
    const unsigned edges = record.moveLoop.Get().edges;
    RECT r = record.place.Rect();
    if (edges & kLeftEdge) r.left = std::min<LONG>(cursor.x, r.right - kSmallestSide);
    if (edges & kRightEdge) r.right = std::max<LONG>(cursor.x, r.left + kSmallestSide);
    if (edges & kTopEdge) r.top = std::min<LONG>(cursor.y, r.bottom - kSmallestSide);
    if (edges & kBottomEdge) r.bottom = std::max<LONG>(cursor.y, r.top + kSmallestSide);
    PlaceAt(window, r);
}

// The edge a step from the middle heads for.
unsigned EdgeToward(int dx, int dy) {
    if (dx == 0 && dy == 0) return 0;
    if (std::abs(dx) >= std::abs(dy)) return dx < 0 ? kLeftEdge : kRightEdge;
    return dy < 0 ? kTopEdge : kBottomEdge;
}

// The pointer on the middle of the chosen edge.
POINT EdgeMiddle(const RECT& r, unsigned edge) {
    const POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    switch (edge) {
        case kLeftEdge:
            return POINT{r.left, middle.y};
        case kRightEdge:
            return POINT{r.right, middle.y};
        case kTopEdge:
            return POINT{middle.x, r.top};
        default:
            return POINT{middle.x, r.bottom};
    }
}

}  // namespace

void StartMoveLoop(HWND window, POINT anchor) {
    WindowRecord* record = LiveWindow(window);
    if (!record || record->moveLoop.Get().active) return;
    Begin(window, *record, anchor, MoveKind::Drag);
}

void StartKeyboardMoveLoop(HWND window) {
    WindowRecord* record = LiveWindow(window);
    if (!record || record->moveLoop.Get().active) return;
    // The move starts from where the pointer is: a desktop may ignore a
    // program's warp of the pointer, and the window would jump at the first
    // movement by the distance the pointer did not go.
    POINT pointer;
    GetCursorPos(&pointer);
    BeginKeyboardLoop(window, *record, pointer, MoveKind::Keyboard);
}

void StartKeyboardSizeLoop(HWND window) {
    WindowRecord* record = LiveWindow(window);
    if (!record || record->moveLoop.Get().active) return;
    const RECT& r = record->place.Rect();
    const POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    SetCursorPos(middle.x, middle.y);
    BeginKeyboardLoop(window, *record, middle, MoveKind::KeyboardSize);
}

bool KeyboardLoopRunning(HWND window) {
    return MoveLoopIs(window, MoveKind::Keyboard) || MoveLoopIs(window, MoveKind::KeyboardSize);
}

bool MoveLoopRunning(HWND window) {
    WindowRecord* record = LiveWindow(window);
    return record && record->moveLoop.Get().active;
}

bool MoveLoopIs(HWND window, MoveKind kind) {
    WindowRecord* record = LiveWindow(window);
    return record && record->moveLoop.Get().active && record->moveLoop.Get().kind == kind;
}

bool FollowMoveLoop(HWND window, POINT cursor) {
    WindowRecord* record = LiveWindow(window);
    if (!record) return false;
    MoveLoopState& loop = record->moveLoop.Get();
    if (!loop.active || loop.kind == MoveKind::WindowManager) return false;
    if (loop.kind == MoveKind::KeyboardSize) {
        if (!loop.edges)
            loop.edges = EdgeToward(cursor.x - loop.anchor.x, cursor.y - loop.anchor.y);
        if (loop.edges) SizeTo(window, *record, cursor);
        return true;
    }
    MoveTo(window, loop.startPos.x + (cursor.x - loop.anchor.x),
           loop.startPos.y + (cursor.y - loop.anchor.y));
    return true;
}

bool MoveLoopKey(HWND window, WORD virtualKey) {
    if (!KeyboardLoopRunning(window)) return false;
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
            PlaceAt(window, record.moveLoop.Get().startRect);
            EndMoveLoop(window);
            return true;
        default:
            // Other keys do nothing while the window moves.
            return true;
    }
    // The first arrow of a keyboard size picks the edge and puts the pointer on it.
    MoveLoopState& loop = record.moveLoop.Get();
    if (loop.kind == MoveKind::KeyboardSize && !loop.edges) {
        loop.edges = EdgeToward(dx, dy);
        const POINT edge = EdgeMiddle(record.place.Rect(), loop.edges);
        SetCursorPos(edge.x, edge.y);
        return true;
    }
    POINT cursor;
    GetCursorPos(&cursor);
    // A move steps without the pointer: the press point steps the other way,
    // so that the mouse goes on from where the window is.
    if (loop.kind == MoveKind::Keyboard) {
        loop.anchor.x -= dx;
        loop.anchor.y -= dy;
        FollowMoveLoop(window, cursor);
        return true;
    }
    // A size takes the pointer along on the moving edge.
    cursor.x += dx;
    cursor.y += dy;
    SetCursorPos(cursor.x, cursor.y);
    FollowMoveLoop(window, cursor);
    return true;
}

bool EndMoveLoop(HWND window) {
    WindowRecord* record = LiveWindow(window);
    if (!record || !record->moveLoop.Get().active) return false;
    MoveLoopState& loop = record->moveLoop.Get();
    loop.active = false;
    if (loop.kind == MoveKind::Keyboard || loop.kind == MoveKind::KeyboardSize)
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
    const bool placing = record->place.WindowManagerPlaces();
    if (record->place.Rect().left == x && record->place.Rect().top == y) {
        record->place.SetWindowManagerPlaces(false);
        return false;
    }
    if (!placing && !record->moveLoop.Get().active) {
        POINT cursor;
        GetCursorPos(&cursor);
        Begin(window, *record, cursor, MoveKind::WindowManager);
        if (!LiveWindow(window)) return false;
    }
    WindowMovedBySystem(window, x, y);
    return true;
}

}  // namespace platform
