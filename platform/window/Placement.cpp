#include "platform/win32/Placement.h"

#include "platform/win32/WinUser.h"
#include "platform/window/WindowRecord.h"

static_assert(sizeof(WINDOWPLACEMENT) == 44, "the record length programs pass in");

namespace {

RECT Offset(const RECT& r, int dx, int dy) {
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// The rectangle the window has when neither minimized nor maximized, in
// screen coordinates.
RECT NormalRect(const WindowRecord& window) {
    if (window.zoomed) return window.restoreRect;
    if (window.iconic && window.parent) return window.iconicRestoreRect;
    return window.rect;
}

}  // namespace

// A child's placement is in its parent's client coordinates, a top-level
// window's in screen coordinates.
BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl) {
    WindowRecord* window = platform::LiveWindow(hWnd);
    if (!window || !lpwndpl || lpwndpl->length != sizeof(WINDOWPLACEMENT)) return FALSE;
    lpwndpl->flags = (window->iconic && window->zoomed) ? WPF_RESTORETOMAXIMIZED : 0;
    if (!window->visible)
        lpwndpl->showCmd = SW_HIDE;
    else if (window->iconic)
        lpwndpl->showCmd = SW_SHOWMINIMIZED;
    else if (window->zoomed)
        lpwndpl->showCmd = SW_SHOWMAXIMIZED;
    else
        lpwndpl->showCmd = SW_SHOWNORMAL;
    lpwndpl->ptMinPosition = window->hasMinPosition ? window->minPosition : POINT{-1, -1};
    lpwndpl->ptMaxPosition = POINT{-1, -1};
    const POINT origin = platform::ParentClientOrigin(hWnd);
    // A maximized window keeps its normal rectangle aside until it is restored.
    lpwndpl->rcNormalPosition = Offset(NormalRect(*window), -origin.x, -origin.y);
    return TRUE;
}

BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl) {
    WindowRecord* window = platform::LiveWindow(hWnd);
    if (!window || !lpwndpl || lpwndpl->length != sizeof(WINDOWPLACEMENT)) return FALSE;
    const POINT origin = platform::ParentClientOrigin(hWnd);
    const RECT normal = Offset(lpwndpl->rcNormalPosition, origin.x, origin.y);
    if (lpwndpl->flags & WPF_SETMINPOSITION) {
        window->hasMinPosition = true;
        window->minPosition = lpwndpl->ptMinPosition;
    }
    if (window->zoomed) {
        window->restoreRect = normal;
    } else if (window->iconic && window->parent) {
        // The small bar stays where it is (or goes to its new minimized
        // position); the normal rectangle waits for the restore.
        window->iconicRestoreRect = normal;
        if (window->hasMinPosition) {
            const POINT at = window->minPosition;
            SetWindowPos(hWnd, nullptr, at.x, at.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    } else {
        SetWindowPos(hWnd, nullptr, lpwndpl->rcNormalPosition.left, lpwndpl->rcNormalPosition.top,
                     normal.right - normal.left, normal.bottom - normal.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (!platform::LiveWindow(hWnd)) return TRUE;
    ShowWindow(hWnd, static_cast<int>(lpwndpl->showCmd));
    return TRUE;
}
