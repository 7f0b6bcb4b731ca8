#pragma once
// One bitmap strike of a font file, read with FreeType itself. Qt's font
// engine would first load the desktop's whole font configuration, which costs
// every start about 10 ms and several megabytes, for a face that configuration
// refuses anyway.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace platform::gdi {

class BitmapStrike {
public:
    // The strike of that pixel height in the font file's data; null when the
    // data is no font or has no such strike.
    static std::unique_ptr<BitmapStrike> Open(const QByteArray& data, int pixelHeight);
    ~BitmapStrike();
    BitmapStrike(const BitmapStrike&) = delete;
    BitmapStrike& operator=(const BitmapStrike&) = delete;

    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }
    // The height of the small letters above the baseline.
    int XHeight() const { return xHeight_; }
    // Each character's advance in pixels, one per character of text.
    std::vector<int> Advances(const QString& text) const;
    // Draws text's characters in colour on the baseline through origin, each
    // at origin plus its offset (one per character, as Advances counts them).
    void Draw(QPainter& painter, QPoint origin, const QString& text,
              const std::vector<int>& offsets, QColor colour) const;

private:
    struct Library;
    struct Glyph {
        QImage coverage;  // 8-bit: 0 where the strike has no ink
        QPoint offset;    // the coverage's top left from the glyph's origin
        int advance = 0;
    };

    BitmapStrike(std::unique_ptr<Library> library, int ascent, int descent);
    const Glyph& GlyphOf(char32_t character) const;
    // The glyph's coverage in a colour, made once per character and colour.
    const QImage& InkOf(char32_t character, QColor colour) const;

    std::unique_ptr<Library> library_;
    int ascent_;
    int descent_;
    int xHeight_ = 0;
    mutable std::map<char32_t, Glyph> glyphs_;
    mutable std::map<std::pair<char32_t, QRgb>, QImage> inks_;
};

}  // namespace platform::gdi
