#pragma once
// Renders a whole bitmap strike of a font file with FreeType itself. Qt's font
// engine would first load the desktop's whole font configuration, which costs
// every start about 10 ms and several megabytes, for a face that configuration
// refuses anyway.

#include <QByteArray>
#include <optional>

#include "platform/gdi/StrikeGlyphs.h"

namespace platform::gdi {

// Every glyph of the character map, and the missing-character glyph, of the
// strike of that pixel height in the font file's data; nullopt when the data
// is no font or has no such strike.
std::optional<StrikeGlyphs> RenderStrike(const QByteArray& fontData, int pixelHeight);

}  // namespace platform::gdi
