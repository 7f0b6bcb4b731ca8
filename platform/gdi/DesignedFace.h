#pragma once
// "MS Sans Serif", the face both forms were laid out in. Debian's fonts-wine
// ships it as bitmap strikes of 13, 16 and 20 pixels, which the desktop's font
// configuration refuses, so its strikes are taken here (from the strike cache,
// or from the file itself the first time), each when a font first needs it.
// They give text the widths and heights the layouts were measured with.

#include <QFont>
#include <optional>

#include "platform/gdi/BitmapStrike.h"
#include "platform/win32/Types.h"

namespace platform::gdi {

// The designed face at one requested size.
struct DesignedSize {
    // The strike whose metrics (and, where it fits, pixels) serve the size;
    // strikes stay open for the whole run.
    const BitmapStrike* strike = nullptr;
    int cellHeight = 0;
    int internalLeading = 0;
    // How much the strike's metrics are enlarged: 1 where a strike fits the
    // size, more above the largest strike.
    double scale = 1.0;
    bool bold = false;
};

// Whether face names the designed face (letter case aside).
bool IsDesignedFace(const char* face);

// The designed face for a font height as a LOGFONT gives it (negative: the
// character height, positive: the cell height, 0: the default size) and
// weight; nullopt when the face's file is not installed.
std::optional<DesignedSize> DesignedFaceFor(LONG height, bool bold);

// The scalable face that draws the designed face's text where the strike's
// pixels cannot (device scaling, enlarged or italic text), its glyphs sized
// to the strike's character cells. Fitted once per strike and weight, when
// first needed.
QFont StandInFor(const DesignedSize& size);

}  // namespace platform::gdi
