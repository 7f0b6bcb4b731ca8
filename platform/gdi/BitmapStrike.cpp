#include "platform/gdi/BitmapStrike.h"

#include <cstddef>

namespace platform::gdi {

namespace {

// A premultiplied pixel at coverage out of 255 of its strength.
QRgb Covered(QRgb pixel, unsigned coverage) {
    const auto scale = [coverage](int channel) {
        return (unsigned(channel) * coverage + 127) / 255;
    };
    return qRgba(int(scale(qRed(pixel))), int(scale(qGreen(pixel))), int(scale(qBlue(pixel))),
                 int(scale(qAlpha(pixel))));
}

}  // namespace

std::vector<int> BitmapStrike::Advances(const QString& text) const {
    std::vector<int> advances;
    for (const char32_t character : text.toUcs4())
        advances.push_back(glyphs_.Of(character).advance);
    return advances;
}

const QImage& BitmapStrike::InkOf(char32_t character, QColor colour) const {
    const std::pair<char32_t, QRgb> key{character, colour.rgba()};
    const auto known = inks_.find(key);
    if (known != inks_.end()) return known->second;
    const StrikeGlyph& glyph = glyphs_.Of(character);
    // The coverage becomes the colour's opacity, pixel by pixel: a painter for
    // each glyph cost the first frame more than all its drawing.
    QImage ink(glyph.width, glyph.height, QImage::Format_ARGB32_Premultiplied);
    const QRgb full = qPremultiply(colour.rgba());
    const unsigned char* coverage = glyphs_.CoverageOf(glyph);
    for (int y = 0; y < ink.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(ink.scanLine(y));
        for (int x = 0; x < ink.width(); ++x) row[x] = Covered(full, coverage[y * glyph.width + x]);
    }
    // Later insertions into a std::map do not move its elements, so the returned reference stays
    // valid as the cache grows.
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
            origin + QPoint(offsets[std::size_t(i)], 0) + QPoint(glyph.offsetX, glyph.offsetY),
            ink);
    }
}

}  // namespace platform::gdi
