#pragma once
// A window's placement: its show state and the rectangle it has when neither
// minimized nor maximized.

#include "platform/win32/Types.h"

constexpr UINT WPF_SETMINPOSITION = 0x0001;
constexpr UINT WPF_RESTORETOMAXIMIZED = 0x0002;

struct WINDOWPLACEMENT {
    UINT length = 0;  // must be sizeof(WINDOWPLACEMENT), 44
    UINT flags = 0;
    UINT showCmd = 0;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;  // screen coordinates
};

// Fills lpwndpl: showCmd SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED or SW_SHOWNORMAL
// (SW_HIDE while the window is hidden), WPF_RESTORETOMAXIMIZED for a minimized
// window that was maximized, and the normal rectangle. FALSE when the window
// does not exist or length is not 44.
BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl);
// Gives the window that normal rectangle (kept for later while it is
// maximized), then applies showCmd as ShowWindow does. FALSE when the window
// does not exist or length is not 44.
BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl);
