#pragma once
// Filling with the selected brush, copying between contexts, reading pixels.
// All of it honours the destination's clip region.

#include "platform/gdi/Objects.h"

constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Fills a rectangle (negative sizes extend left or up) with the selected brush
// (PATCOPY, PATINVERT), inverts it (DSTINVERT) or paints it black or white;
// FALSE for another operation or an invalid context.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
// Copies a rectangle of source to destination (SRCCOPY only); the part outside
// the source's surface is left as it was. FALSE on an invalid context or rop.
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
            int sourceY, DWORD rop);
// The colour of one pixel; CLR_INVALID outside the surface or the clip region.
COLORREF GetPixel(HDC dc, int x, int y);
