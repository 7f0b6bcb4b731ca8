#include "platform/win32/Placement.h"

#include "platform/win32/WinUser.h"
#include "platform/window/WindowRecord.h"

static_assert(sizeof(WINDOWPLACEMENT) == 44, "the record length programs pass in");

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
    lpwndpl->ptMinPosition = POINT{-1, -1};
    lpwndpl->ptMaxPosition = POINT{-1, -1};
    // A maximized window keeps its normal rectangle aside until it is restored.
    lpwndpl->rcNormalPosition = window->zoomed ? window->restoreRect : window->rect;
    return TRUE;
}

BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl) {
    WindowRecord* window = platform::LiveWindow(hWnd);
    if (!window || !lpwndpl || lpwndpl->length != sizeof(WINDOWPLACEMENT)) return FALSE;
    const RECT& normal = lpwndpl->rcNormalPosition;
    if (window->zoomed)
        window->restoreRect = normal;
    else
        SetWindowPos(hWnd, nullptr, normal.left, normal.top, normal.right - normal.left,
                     normal.bottom - normal.top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (!platform::LiveWindow(hWnd)) return TRUE;
    ShowWindow(hWnd, static_cast<int>(lpwndpl->showCmd));
    return TRUE;
}
