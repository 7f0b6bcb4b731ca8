#include "platform/gdi/BitmapStrike.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>

namespace platform::gdi {

// A FreeType library of its own with the file's face open in it; the face
// reads the data in place for as long as it is open.
struct BitmapStrike::Library {
    QByteArray data;
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    ~Library() {
        // Closing the library closes its face too.
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

// The face's fixed size of that pixel height, or -1.
int FixedSizeIndex(FT_Face face, int pixelHeight) {
    for (int i = 0; i < face->num_fixed_sizes; ++i)
        if (face->available_sizes[i].height == pixelHeight) return i;
    return -1;
}

int Pixels(FT_Pos fixed26Dot6) { return int((fixed26Dot6 + 32) >> 6); }

// The glyph slot's bitmap as 8-bit coverage: monochrome strikes give 0 or 255.
QImage Coverage(const FT_Bitmap& bitmap) {
    QImage image(int(bitmap.width), int(bitmap.rows), QImage::Format_Alpha8);
    image.fill(0);
    for (int y = 0; y < image.height(); ++y) {
        const unsigned char* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
        uchar* out = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                out[x] = (row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
            else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
                out[x] = row[x];
        }
    }
    return image;
}

}  // namespace

std::unique_ptr<BitmapStrike> BitmapStrike::Open(const QByteArray& data, int pixelHeight) {
    auto library = std::make_unique<Library>();
    library->data = data;
    if (data.isEmpty() || FT_Init_FreeType(&library->library) != 0) return nullptr;
    if (FT_New_Memory_Face(library->library,
                           reinterpret_cast<const FT_Byte*>(library->data.constData()),
                           FT_Long(library->data.size()), 0, &library->face) != 0)
        return nullptr;
    const int index = FixedSizeIndex(library->face, pixelHeight);
    if (index < 0 || FT_Select_Size(library->face, index) != 0) return nullptr;
    const FT_Size_Metrics& metrics = library->face->size->metrics;
    std::unique_ptr<BitmapStrike> strike(
        new BitmapStrike(std::move(library), Pixels(metrics.ascender), -Pixels(metrics.descender)));
    const Glyph& x = strike->GlyphOf(U'x');
    strike->xHeight_ = -x.offset.y();
    return strike;
}

BitmapStrike::BitmapStrike(std::unique_ptr<Library> library, int ascent, int descent)
    : library_(std::move(library)), ascent_(ascent), descent_(descent) {}

BitmapStrike::~BitmapStrike() = default;

const BitmapStrike::Glyph& BitmapStrike::GlyphOf(char32_t character) const {
    const auto known = glyphs_.find(character);
    if (known != glyphs_.end()) return known->second;
    Glyph glyph;
    FT_Face face = library_->face;
    // A character the face lacks is drawn as its missing-character glyph.
    const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(character));
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0) {
        glyph.coverage = Coverage(face->glyph->bitmap);
        glyph.offset = QPoint(face->glyph->bitmap_left, -face->glyph->bitmap_top);
        glyph.advance = Pixels(face->glyph->advance.x);
    }
    return glyphs_.emplace(character, std::move(glyph)).first->second;
}

std::vector<int> BitmapStrike::Advances(const QString& text) const {
    std::vector<int> advances;
    for (const char32_t character : text.toUcs4()) advances.push_back(GlyphOf(character).advance);
    return advances;
}

const QImage& BitmapStrike::InkOf(char32_t character, QColor colour) const {
    const std::pair<char32_t, QRgb> key{character, colour.rgba()};
    const auto known = inks_.find(key);
    if (known != inks_.end()) return known->second;
    const QImage& coverage = GlyphOf(character).coverage;
    // The coverage becomes the colour's opacity.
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
        painter.drawImage(origin + QPoint(offsets[std::size_t(i)], 0) + GlyphOf(characters[i]).offset,
                          ink);
    }
}

}  // namespace platform::gdi
