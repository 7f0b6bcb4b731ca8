#pragma once
// A bitmap strike as plain data: its metrics and every glyph of its character
// map with the missing-character glyph, as FreeType renders them and the strike
// cache stores them.

#include <QByteArray>
#include <cstddef>
#include <memory>
#include <vector>

namespace platform::gdi {

struct StrikeGlyph {
    char32_t character = 0;
    // The coverage's top left from the glyph's origin on the baseline; y grows
    // downwards.
    int offsetX = 0;
    int offsetY = 0;
    int width = 0;
    int height = 0;
    int advance = 0;
    // Where its width * height coverage bytes start in the strike's coverage.
    std::size_t coverageAt = 0;

    friend bool operator==(const StrikeGlyph&, const StrikeGlyph&) = default;
};

struct StrikeGlyphs {
    int ascent = 0;
    int descent = 0;
    // The height of the small letters above the baseline.
    int xHeight = 0;
    StrikeGlyph missing;
    // One per character of the face's character map, by character ascending.
    std::vector<StrikeGlyph> glyphs;
    // What holds coverage's bytes where they are not its own: the cache file
    // mapped into memory. Declared first, so that it outlives coverage.
    std::shared_ptr<const void> storage;
    // Bytes that hold every glyph's 8-bit coverage, row after row: 0 where the
    // strike has no ink. A strike read from its cache file uses the file's
    // bytes, around its coverage, in place.
    QByteArray coverage;

    // The glyph that draws character: the missing-character glyph where the
    // face has none.
    const StrikeGlyph& Of(char32_t character) const;
    // The glyph's coverage bytes, width * height of them.
    const unsigned char* CoverageOf(const StrikeGlyph& glyph) const;
};

}  // namespace platform::gdi
