// The font objects that a TFont stands for.

#include <cstring>

#include "platform/vcl/Graphics.h"

namespace platform {

LOGFONTA LogFontOf(const TFont& font) {
    LOGFONTA logFont;
    // The sign matters: in a LOGFONT a negative height such as -11 asks for a character height, a
    // positive one for a cell height.
    logFont.lfHeight = font.Height();
    TFontStyles style = font.Style();
    logFont.lfWeight = style.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = style.Contains(fsItalic);
    logFont.lfUnderline = style.Contains(fsUnderline);
    logFont.lfStrikeOut = style.Contains(fsStrikeOut);
    logFont.lfCharSet = font.Charset();
    switch (font.Pitch()) {
        case fpDefault:
            logFont.lfPitchAndFamily = DEFAULT_PITCH;
            break;
        case fpVariable:
            logFont.lfPitchAndFamily = VARIABLE_PITCH;
            break;
        case fpFixed:
            logFont.lfPitchAndFamily = FIXED_PITCH;
            break;
    }
    // Longer names are cut, leaving room for the terminating zero.
    std::strncpy(logFont.lfFaceName, font.Name().c_str(), LF_FACESIZE - 1);
    return logFont;
}

// A given height replaces the font's own in the local copy only, so font itself is unchanged. The
// caller owns the returned handle and releases it with DeleteObject.
HFONT CreateFontOf(const TFont& font, std::optional<LONG> height) {
    LOGFONTA logFont = LogFontOf(font);
    if (height) logFont.lfHeight = *height;
    return CreateFontIndirectA(&logFont);
}

}  // namespace platform
