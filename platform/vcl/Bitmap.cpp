/*
 * Keeps a picture as one row-major array of colours and checks each access by coordinate, so
 * callers may read or draw past the edges. BitmapFromArt builds on this: it sizes a bitmap to the
 * longest row, then sets the pixels whose characters the palette knows.
 */
#include "platform/vcl/Bitmap.h"

#include <algorithm>

TBitmap::TBitmap(int width, int height, COLORREF fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

COLORREF TBitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void TBitmap::SetPixel(int x, int y, COLORREF colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = colour;
}

COLORREF TBitmap::TransparentColor() const {
    if (transparentMode_ == tmFixed) return transparentColor_;
    // An empty bitmap has no such pixel; the range check in Pixel then answers 0.
    return Pixel(0, height_ - 1);
}

void TBitmap::SetTransparentColor(COLORREF colour) {
    transparentColor_ = colour;
    transparentMode_ = tmFixed;
}

TBitmap BitmapFromArt(const std::vector<std::string>& rows,
                      const std::vector<std::pair<char, COLORREF>>& palette, COLORREF fill) {
    size_t width = 0;
    // Rows may differ in length: "ab" and "abcd" give width 4, and the last two pixels of the
    // first row keep fill.
    for (const std::string& row : rows) width = std::max(width, row.size());
    TBitmap bitmap(static_cast<int>(width), static_cast<int>(rows.size()), fill);
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            auto entry = std::find_if(palette.begin(), palette.end(),
                                      [&](const auto& p) { return p.first == rows[y][x]; });
            if (entry != palette.end())
                bitmap.SetPixel(static_cast<int>(x), static_cast<int>(y), entry->second);
        }
    }
    return bitmap;
}
