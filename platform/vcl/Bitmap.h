#pragma once
// TBitmap: a small picture of RGB pixels, as a button glyph needs. Its
// transparent colour is that of the bottom-left pixel unless one is given.

#include <string>
#include <vector>

#include "platform/win32/Types.h"

enum TTransparentMode { tmAuto, tmFixed };

class TBitmap {
public:
    TBitmap() = default;
    TBitmap(int width, int height, COLORREF fill = 0);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    // Pixels outside the picture read as 0 and ignore writes.
    COLORREF Pixel(int x, int y) const;
    void SetPixel(int x, int y, COLORREF colour);

    TTransparentMode TransparentMode() const { return transparentMode_; }
    // The colour drawn as transparent: the bottom-left pixel's with tmAuto.
    COLORREF TransparentColor() const;
    // Fixes the transparent colour (and the mode to tmFixed).
    void SetTransparentColor(COLORREF colour);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<COLORREF> pixels_;
    TTransparentMode transparentMode_ = tmAuto;
    COLORREF transparentColor_ = 0;
};

// Draws a picture from rows of characters: each character is looked up in
// palette as (character, colour) pairs; characters not found give fill.
TBitmap BitmapFromArt(const std::vector<std::string>& rows,
                      const std::vector<std::pair<char, COLORREF>>& palette, COLORREF fill = 0);
