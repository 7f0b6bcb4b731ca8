/*
 * Finds a strike's glyph by binary search, which relies on the glyphs being in ascending character
 * order, and its coverage by offset.
 */
#include "platform/gdi/StrikeGlyphs.h"

#include <algorithm>

namespace platform::gdi {

const StrikeGlyph& StrikeGlyphs::Of(char32_t character) const {
    const auto found = std::lower_bound(
        glyphs.begin(), glyphs.end(), character,
        [](const StrikeGlyph& glyph, char32_t wanted) { return glyph.character < wanted; });
    // The search may stop at a higher character, hence the equality test.
    return found != glyphs.end() && found->character == character ? *found : missing;
}

const unsigned char* StrikeGlyphs::CoverageOf(const StrikeGlyph& glyph) const {
    return reinterpret_cast<const unsigned char*>(coverage.constData()) + glyph.coverageAt;
}

}  // namespace platform::gdi
