#pragma once
// Device contexts and the drawing objects selected into them: bitmaps, solid
// brushes, fonts and regions.

#include <cstddef>

#include "platform/win32/Types.h"

// Every drawing object is reached through one handle type, as SelectObject and
// DeleteObject take them all.
using HBRUSH = HGDIOBJ;
using HBITMAP = HGDIOBJ;
using HRGN = HGDIOBJ;
using HFONT = HGDIOBJ;

constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;

// A shared object that is never deleted; null for an index without one.
HGDIOBJ GetStockObject(int index);

// A memory context holding a 1 by 1 bitmap, the white brush and the system
// font, to draw into bitmaps; null when dc is given but not valid.
HDC CreateCompatibleDC(HDC dc);
// Releases a memory context, deselecting its objects; FALSE for anything else.
BOOL DeleteDC(HDC dc);

// A colour bitmap of the given size, black; a 1 by 1 bitmap when a side is 0;
// null for a negative side, an invalid dc or when memory runs out.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// A brush that paints one colour.
HBRUSH CreateSolidBrush(COLORREF color);

// Selects a brush, font or bitmap (memory contexts only, and a bitmap can be
// in one context at a time) and returns the one it replaces; null on failure.
// A region is copied in as the clip region and the result is its complexity.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Releases an object; FALSE for an invalid handle or one still selected into a
// context (it then stays usable). Stock objects are left alone (TRUE).
BOOL DeleteObject(HGDIOBJ object);

namespace platform {

// How many contexts, drawing objects and icons are alive, stock ones not
// counted: a test compares it before and after painting to find leaks.
std::size_t LiveGdiHandles();

}  // namespace platform
