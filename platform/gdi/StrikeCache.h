#pragma once
// Bitmap strikes kept between runs, as fontconfig keeps its caches: a strike is
// rendered with FreeType once per font file and then read back from
// $XDG_CACHE_HOME/spindo/strikes, so that later starts neither set up
// FreeType's font drivers nor read the font file.

#include <QString>
#include <optional>

#include "platform/gdi/StrikeGlyphs.h"

namespace platform::gdi {

// The strike of that pixel height of the font file at fontPath: from the cache
// where it holds that strike of the file as it is now (same path, size and
// modification time), else rendered from the file and cached, replacing what
// the cache held. A cache that cannot be written costs only the saving.
// nullopt when the file is missing, is no font or has no such strike.
std::optional<StrikeGlyphs> LoadStrike(const QString& fontPath, int pixelHeight);

// The file that caches that strike of the font file at fontPath; empty when
// there is no cache folder.
QString StrikeCacheFile(const QString& fontPath, int pixelHeight);

}  // namespace platform::gdi
