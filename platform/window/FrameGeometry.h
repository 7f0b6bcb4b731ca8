#pragma once
// Where the default frame puts its borders, caption bar, caption boxes and the
// client area, for a window style and size. Pure geometry in window
// coordinates: (0, 0) is the top-left corner of the outer rectangle.

#include "platform/win32/WinUser.h"

namespace platform {

struct FrameLayout {
    int border = 0;         // thickness of the frame on each side
    int captionHeight = 0;  // caption bar plus the line under it; 0 without a caption
    RECT caption;           // the caption bar, without the line under it
    RECT client;
    // The caption boxes; an empty rectangle when the box is not shown.
    RECT closeBox;
    RECT maximizeBox;
    RECT minimizeBox;
    bool maximizeEnabled = false;
    bool minimizeEnabled = false;
};

// The frame of a window with this style at this outer size.
FrameLayout LayoutFrame(DWORD style, DWORD exStyle, int width, int height);

// The outer size of a window whose client area has the given size.
SIZE OuterSizeForClient(DWORD style, DWORD exStyle, int clientWidth, int clientHeight);

// What a point in window coordinates hits: HTCLIENT, HTCAPTION, HTCLOSE,
// HTMINBUTTON, HTMAXBUTTON, a sizing edge, HTBORDER, or HTNOWHERE outside.
LRESULT HitTestFrame(const FrameLayout& layout, DWORD style, int width, int height, POINT point);

bool PointInRect(const RECT& rect, POINT point);
bool IsEmptyRect(const RECT& rect);

}  // namespace platform
