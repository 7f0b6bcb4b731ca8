#pragma once
// Icons: the stock application icon, resized copies and drawing them.

#include <cstdint>

#include "platform/gdi/Objects.h"

// A resource named by number rather than by text.
inline LPCSTR MAKEINTRESOURCEA(WORD id) { return reinterpret_cast<LPCSTR>(std::uintptr_t{id}); }
inline const LPCSTR IDI_APPLICATION = MAKEINTRESOURCEA(32512);

constexpr UINT IMAGE_ICON = 1;
constexpr UINT LR_COPYDELETEORG = 0x8;
constexpr UINT LR_DEFAULTSIZE = 0x40;
constexpr UINT LR_COPYFROMRESOURCE = 0x4000;

constexpr UINT DI_MASK = 0x1;
constexpr UINT DI_IMAGE = 0x2;
constexpr UINT DI_NORMAL = DI_MASK | DI_IMAGE;
constexpr UINT DI_DEFAULTSIZE = 0x8;

// The system's stock icon (instance null, IDI_APPLICATION), shared and 32 by
// 32; null for anything else.
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
// A new icon of cx by cy pixels made from the best-fitting picture of icon (0
// keeps the icon's own size, or the default 32 with LR_DEFAULTSIZE);
// LR_COPYDELETEORG also destroys the original. Null for another image type or
// an invalid icon.
HICON CopyImage(HICON icon, UINT type, int cx, int cy, UINT flags);
// Draws icon with its top-left corner at x, y, blended over what is there
// (DI_NORMAL) or copied opaque (DI_IMAGE), at cx by cy (0, 0: the icon's own
// size, or 32 by 32 with DI_DEFAULTSIZE), over brush when one is given. FALSE
// for an invalid context or icon, or DI_MASK alone.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH brush,
                UINT flags);
// Releases an icon made by CopyImage or the platform layer; FALSE for an
// unknown handle or a shared (stock) icon, which stays valid.
BOOL DestroyIcon(HICON icon);
