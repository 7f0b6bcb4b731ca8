#pragma once
// The strike cache's file: a strike's glyphs, the font file and strike they
// were rendered from, and a checksum of it all. A file is trusted only when it
// is whole, of this format's version and of exactly the source asked for.

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/gdi/StrikeGlyphs.h"

namespace platform::gdi {

// The font file as it was when a strike was rendered from it, and the strike.
struct StrikeSource {
    QString fontPath;
    qint64 fontSize = 0;
    // The file's modification time in nanoseconds since the epoch.
    qint64 fontModified = 0;
    int pixelHeight = 0;

    friend bool operator==(const StrikeSource&, const StrikeSource&) = default;
};

QByteArray StrikeFileBytes(const StrikeSource& source, const StrikeGlyphs& glyphs);

// The glyphs in a strike file of exactly that source; nullopt for anything
// else: another source or format version, a file cut short, altered or made up.
std::optional<StrikeGlyphs> ReadStrikeFile(const QByteArray& bytes, const StrikeSource& source);

}  // namespace platform::gdi
