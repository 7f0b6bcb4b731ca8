#include "platform/gdi/StrikeRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>

namespace platform::gdi {
namespace {

// A FreeType library of its own, closed with the face open in it.
struct Library {
    FT_Library library = nullptr;
    ~Library() {
        if (library) FT_Done_FreeType(library);
    }
};

// The face's fixed size of that pixel height, or -1.
int FixedSizeIndex(FT_Face face, int pixelHeight) {
    for (int i = 0; i < face->num_fixed_sizes; ++i)
        if (face->available_sizes[i].height == pixelHeight) return i;
    return -1;
}

int Pixels(FT_Pos fixed26Dot6) { return int((fixed26Dot6 + 32) >> 6); }

// Appends the bitmap as 8-bit coverage: monochrome strikes give 0 or 255.
void AppendCoverage(const FT_Bitmap& bitmap, QByteArray& coverage) {
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        const unsigned char* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
        for (unsigned x = 0; x < bitmap.width; ++x) {
            unsigned char value = 0;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                value = (row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
            else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
                value = row[x];
            coverage.append(char(value));
        }
    }
}

// The glyph of that index drawn for character; a glyph the strike cannot
// render has no ink and no advance.
StrikeGlyph Render(FT_Face face, char32_t character, FT_UInt index, QByteArray& coverage) {
    StrikeGlyph glyph;
    glyph.character = character;
    glyph.coverageAt = std::size_t(coverage.size());
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return glyph;
    const FT_GlyphSlot slot = face->glyph;
    AppendCoverage(slot->bitmap, coverage);
    glyph.offsetX = slot->bitmap_left;
    glyph.offsetY = -slot->bitmap_top;
    glyph.width = int(slot->bitmap.width);
    glyph.height = int(slot->bitmap.rows);
    glyph.advance = Pixels(slot->advance.x);
    return glyph;
}

}  // namespace

std::optional<StrikeGlyphs> RenderStrike(const QByteArray& fontData, int pixelHeight) {
    Library library;
    FT_Face face = nullptr;
    if (fontData.isEmpty() || FT_Init_FreeType(&library.library) != 0 ||
        FT_New_Memory_Face(library.library, reinterpret_cast<const FT_Byte*>(fontData.constData()),
                           FT_Long(fontData.size()), 0, &face) != 0)
        return std::nullopt;
    const int size = FixedSizeIndex(face, pixelHeight);
    if (size < 0 || FT_Select_Size(face, size) != 0) return std::nullopt;
    StrikeGlyphs strike;
    strike.ascent = Pixels(face->size->metrics.ascender);
    strike.descent = -Pixels(face->size->metrics.descender);
    // Glyph 0 is the one FreeType draws for a character the face lacks.
    strike.missing = Render(face, 0, 0, strike.coverage);
    FT_UInt index = 0;
    for (FT_ULong character = FT_Get_First_Char(face, &index); index != 0;
         character = FT_Get_Next_Char(face, character, &index))
        strike.glyphs.push_back(Render(face, char32_t(character), index, strike.coverage));
    strike.xHeight = -strike.Of(U'x').offsetY;
    return strike;
}

}  // namespace platform::gdi
