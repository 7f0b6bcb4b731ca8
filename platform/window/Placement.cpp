#include "platform/win32/Placement.h"

#include "WindowRecord.h"
#include "platform/win32/WinUser.h"

static_assert(sizeof(WINDOWPLACEMENT) == 44, "the record length programs pass in");

namespace {

RECT Offset(const RECT& r, int dx, int dy) {
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

}  // namespace

// A child's placement is in its parent's client coordinates, a top-level
// window's in screen coordinates.
BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl) {
    WindowRecord* window = platform::LiveWindow(hWnd);
    if (!window || !lpwndpl || lpwndpl->length != sizeof(WINDOWPLACEMENT)) return FALSE;
    const platform::WindowPlace& place = window->place;
    lpwndpl->flags = (place.Iconic() && place.Zoomed()) ? WPF_RESTORETOMAXIMIZED : 0;
    if (!place.Visible())
        lpwndpl->showCmd = SW_HIDE;
    else if (place.Iconic())
        lpwndpl->showCmd = SW_SHOWMINIMIZED;
    else if (place.Zoomed())
        lpwndpl->showCmd = SW_SHOWMAXIMIZED;
    else
        lpwndpl->showCmd = SW_SHOWNORMAL;
    lpwndpl->ptMinPosition = place.MinPosition().value_or(POINT{-1, -1});
    lpwndpl->ptMaxPosition = POINT{-1, -1};
    const POINT origin = platform::ParentClientOrigin(hWnd);
    // A maximized window keeps its normal rectangle aside until it is restored.
    lpwndpl->rcNormalPosition = Offset(place.NormalRect(), -origin.x, -origin.y);
    return TRUE;
}

BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl) {
    WindowRecord* window = platform::LiveWindow(hWnd);
    if (!window || !lpwndpl || lpwndpl->length != sizeof(WINDOWPLACEMENT)) return FALSE;
    const POINT origin = platform::ParentClientOrigin(hWnd);
    const RECT normal = Offset(lpwndpl->rcNormalPosition, origin.x, origin.y);
    platform::WindowPlace& place = window->place;
    if (lpwndpl->flags & WPF_SETMINPOSITION) place.SetMinPosition(lpwndpl->ptMinPosition);
    if (place.SetAsideNormalRect(normal)) {
        // A minimized child's small bar stays where it is (or goes to its new
        // minimized position); the normal rectangle waits for the restore.
        const std::optional<POINT> at = place.MinPosition();
        if (!place.Zoomed() && at)
            SetWindowPos(hWnd, nullptr, at->x, at->y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        SetWindowPos(hWnd, nullptr, lpwndpl->rcNormalPosition.left, lpwndpl->rcNormalPosition.top,
                     normal.right - normal.left, normal.bottom - normal.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (!platform::LiveWindow(hWnd)) return TRUE;
    ShowWindow(hWnd, static_cast<int>(lpwndpl->showCmd));
    return TRUE;
}
