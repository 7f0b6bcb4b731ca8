#pragma once
// One bitmap strike of a font, measured and drawn from its glyphs as plain data
// (see StrikeGlyphs.h; StrikeCache.h says where they come from).

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <map>
#include <utility>
#include <vector>

#include "platform/gdi/StrikeGlyphs.h"

namespace platform::gdi {

class BitmapStrike {
public:
    explicit BitmapStrike(StrikeGlyphs glyphs) : glyphs_(std::move(glyphs)) {}
    BitmapStrike(const BitmapStrike&) = delete;
    BitmapStrike& operator=(const BitmapStrike&) = delete;

    int Ascent() const { return glyphs_.ascent; }
    int Descent() const { return glyphs_.descent; }
    // The height of the small letters above the baseline.
    int XHeight() const { return glyphs_.xHeight; }
    // Each character's advance in pixels, one per character of text.
    std::vector<int> Advances(const QString& text) const;
    // Draws text's characters in colour on the baseline through origin, each
    // at origin plus its offset (one per character, as Advances counts them).
    void Draw(QPainter& painter, QPoint origin, const QString& text,
              const std::vector<int>& offsets, QColor colour) const;

private:
    // The glyph's coverage in a colour, made once per character and colour.
    const QImage& InkOf(char32_t character, QColor colour) const;

    const StrikeGlyphs glyphs_;
    mutable std::map<std::pair<char32_t, QRgb>, QImage> inks_;
};

}  // namespace platform::gdi
