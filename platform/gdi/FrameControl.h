#pragma once
// The platform's drawing of standard control parts, here the caption buttons.

#include "platform/gdi/Objects.h"

constexpr UINT DFC_CAPTION = 1;
constexpr UINT DFC_MENU = 2;
constexpr UINT DFC_SCROLL = 3;
constexpr UINT DFC_BUTTON = 4;

constexpr UINT DFCS_CAPTIONCLOSE = 0x0;
constexpr UINT DFCS_CAPTIONMIN = 0x1;
constexpr UINT DFCS_CAPTIONMAX = 0x2;
constexpr UINT DFCS_CAPTIONRESTORE = 0x3;
constexpr UINT DFCS_CAPTIONHELP = 0x4;
constexpr UINT DFCS_INACTIVE = 0x100;
constexpr UINT DFCS_PUSHED = 0x200;

// Draws a caption button (DFC_CAPTION) filling rect in the classic 3-D look:
// a raised bevel on the button face with the glyph the state's low byte names;
// DFCS_PUSHED sinks the bevel and moves the glyph 1 pixel right and down;
// DFCS_INACTIVE greys the glyph over a white shadow. FALSE for another type,
// an unknown glyph or an invalid context.
BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state);
