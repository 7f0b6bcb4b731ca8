#include "platform/gdi/BitmapStrike.h"

#include <cstddef>

namespace platform::gdi {

std::vector<int> BitmapStrike::Advances(const QString& text) const {
    std::vector<int> advances;
    for (const char32_t character : text.toUcs4()) advances.push_back(glyphs_.Of(character).advance);
    return advances;
}

const QImage& BitmapStrike::InkOf(char32_t character, QColor colour) const {
    const std::pair<char32_t, QRgb> key{character, colour.rgba()};
    const auto known = inks_.find(key);
    if (known != inks_.end()) return known->second;
    const StrikeGlyph& glyph = glyphs_.Of(character);
    // The coverage, read in place, becomes the colour's opacity.
    const QImage coverage(glyphs_.CoverageOf(glyph), glyph.width, glyph.height, glyph.width,
                          QImage::Format_Alpha8);
    QImage ink(coverage.size(), QImage::Format_ARGB32_Premultiplied);
    ink.fill(colour);
    if (!ink.isNull()) {
        QPainter tint(&ink);
        tint.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        tint.drawImage(0, 0, coverage);
    }
    return inks_.emplace(key, std::move(ink)).first->second;
}

void BitmapStrike::Draw(QPainter& painter, QPoint origin, const QString& text,
                        const std::vector<int>& offsets, QColor colour) const {
    const QList<uint> characters = text.toUcs4();
    for (qsizetype i = 0; i < characters.size() && std::size_t(i) < offsets.size(); ++i) {
        const QImage& ink = InkOf(characters[i], colour);
        if (ink.isNull()) continue;
        const StrikeGlyph& glyph = glyphs_.Of(characters[i]);
        painter.drawImage(
            origin + QPoint(offsets[std::size_t(i)], 0) + QPoint(glyph.offsetX, glyph.offsetY), ink);
    }
}

}  // namespace platform::gdi
