#pragma once
// Device contexts on a whole window: frame, caption bar and client area.

#include "platform/win32/Types.h"

// A context drawing on the window's surface in window coordinates ((0, 0) is
// the top-left corner of the outer rectangle), without a clip region; null for
// a window that does not exist. Release it with ReleaseDC.
HDC GetWindowDC(HWND hWnd);
// Releases a context from GetWindowDC and shows what was drawn through it;
// 0 for any other context.
int ReleaseDC(HWND hWnd, HDC hDC);
