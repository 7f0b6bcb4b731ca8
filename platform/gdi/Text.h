#pragma once
// Drawing text with the selected font, text colour and background mode.

#include "platform/gdi/Objects.h"

constexpr UINT DT_TOP = 0x0;
constexpr UINT DT_LEFT = 0x0;
constexpr UINT DT_CENTER = 0x1;
constexpr UINT DT_RIGHT = 0x2;
constexpr UINT DT_VCENTER = 0x4;
constexpr UINT DT_BOTTOM = 0x8;
constexpr UINT DT_WORDBREAK = 0x10;
constexpr UINT DT_SINGLELINE = 0x20;
constexpr UINT DT_NOCLIP = 0x100;
constexpr UINT DT_CALCRECT = 0x400;
constexpr UINT DT_NOPREFIX = 0x800;
constexpr UINT DT_END_ELLIPSIS = 0x8000;
constexpr UINT DT_HIDEPREFIX = 0x100000;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Sets the colour text is drawn in; returns the previous one, CLR_INVALID for
// an invalid context.
COLORREF SetTextColor(HDC dc, COLORREF color);
// Sets the colour behind opaque text; returns the previous one or CLR_INVALID.
COLORREF SetBkColor(HDC dc, COLORREF color);
// Sets whether text fills its background (OPAQUE) or not (TRANSPARENT);
// returns the previous mode, 0 for an invalid context or mode.
int SetBkMode(HDC dc, int mode);

// Draws count bytes of text (all up to the terminating zero when count is
// negative) in rect with the selected font, clipped to rect unless DT_NOCLIP:
// aligned by DT_LEFT / DT_CENTER / DT_RIGHT, on one line with DT_SINGLELINE
// (where DT_VCENTER and DT_BOTTOM place it) or else one line per line break,
// with DT_WORDBREAK also where a word would cross rect's right edge.
// "&" marks the next character as a mnemonic (underlined; "&&" is "&") unless
// DT_NOPREFIX. DT_END_ELLIPSIS ends a line that does not fit with "...".
// DT_CALCRECT draws nothing and sets rect's right and bottom to the text's
// extent. Returns the text's height (from rect's top to the text's bottom with
// DT_VCENTER or DT_BOTTOM), 0 for empty text or on failure.
int DrawTextA(HDC dc, const char* text, int count, RECT* rect, UINT format);
