// Drawing a strike's glyphs: each glyph's coverage becomes the colour's
// opacity at the glyph's place, and the missing-character glyph stands in for
// a character the strike lacks.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/gdi/BitmapStrike.h"

namespace {

using platform::gdi::BitmapStrike;
using platform::gdi::StrikeGlyph;
using platform::gdi::StrikeGlyphs;

// "A": 3 by 2 pixels of every strength a coverage byte takes at its ends and
// middle, drawn one pixel right of and two rows above its origin; the missing
// glyph: one full pixel.
StrikeGlyphs TwoGlyphs() {
    StrikeGlyphs strike;
    strike.ascent = 2;
    strike.missing = {.character = 0,
                      .offsetX = 0,
                      .offsetY = -1,
                      .width = 1,
                      .height = 1,
                      .advance = 2,
                      .coverageAt = 0};
    strike.glyphs = {{.character = U'A',
                      .offsetX = 1,
                      .offsetY = -2,
                      .width = 3,
                      .height = 2,
                      .advance = 5,
                      .coverageAt = 1}};
    strike.coverage = QByteArray(
        "\xff"
        "\x00\x80\xff"
        "\xff\x40\x00",
        7);
    return strike;
}

QImage Drawn(const QString& text, QColor colour) {
    const BitmapStrike strike(TwoGlyphs());
    QImage image(8, 3, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    strike.Draw(painter, QPoint(0, 2), text, {0, 4}, colour);
    return image;
}

// The pixel as stored, premultiplied (QImage::pixel would convert it).
QRgb Stored(const QImage& image, int x, int y) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
}

TEST(BitmapStrikeTest, CoverageBecomesTheColoursOpacityAtTheGlyphsPlace) {
    const QImage image = Drawn("A", QColor(200, 100, 0));
    struct Pixel {
        int x, y;
        QRgb expected;
    };
    // Premultiplied: each channel at the coverage's share.
    const Pixel pixels[] = {
        {1, 0, qRgba(0, 0, 0, 0)},
        {2, 0, qRgba(100, 50, 0, 128)},
        {3, 0, qRgba(200, 100, 0, 255)},
        {1, 1, qRgba(200, 100, 0, 255)},
        {2, 1, qRgba(50, 25, 0, 64)},
        {3, 1, qRgba(0, 0, 0, 0)},
        // Outside the glyph: left of its offset, and the row of the baseline.
        {0, 0, qRgba(0, 0, 0, 0)},
        {1, 2, qRgba(0, 0, 0, 0)},
    };
    for (const Pixel& pixel : pixels)
        EXPECT_EQ(Stored(image, pixel.x, pixel.y), pixel.expected) << pixel.x << "," << pixel.y;
}

TEST(BitmapStrikeTest, ACharacterTheStrikeLacksDrawsTheMissingGlyph) {
    const QImage image = Drawn(QString::fromUtf8("A\xc3\xa9"), Qt::blue);
    // The second character at offset 4, its one pixel a row above the baseline.
    EXPECT_EQ(Stored(image, 4, 1), qRgba(0, 0, 255, 255));
    EXPECT_EQ(Stored(image, 5, 1), qRgba(0, 0, 0, 0));
}

}  // namespace
