#pragma once
// Regions and the clip region of a device context. Clip regions are in device
// coordinates; a context without one draws on its whole surface.

#include "platform/gdi/Objects.h"

// Region complexities, the result of most region calls; ERROR on failure.
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

// A rectangular region; the corners may come in either order.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
// destination := source1 combined with source2 (source2 unused for RGN_COPY).
int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode);
// Moves a region by dx, dy.
int OffsetRgn(HRGN region, int dx, int dy);
// The bounding rectangle of a region (all zero when empty).
int GetRgnBox(HRGN region, RECT* box);
// Whether two regions cover the same points; FALSE also for an invalid handle.
BOOL EqualRgn(HRGN first, HRGN second);
BOOL PtInRegion(HRGN region, int x, int y);

// Makes a copy of region the clip region, or removes the clip for null. An
// invalid handle (such as the value 1 that stands for "the whole window")
// gives ERROR and leaves the clip as it was.
int SelectClipRgn(HDC dc, HRGN region);
// Moves the clip region; without one there is nothing to move (SIMPLEREGION).
int OffsetClipRgn(HDC dc, int dx, int dy);
// Removes a rectangle from the clip region (from the whole surface when there
// is no clip region yet).
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
// Copies the clip region into region: 1 when there is one, 0 when there is
// none (region unchanged), -1 on an invalid handle.
int GetClipRgn(HDC dc, HRGN region);
