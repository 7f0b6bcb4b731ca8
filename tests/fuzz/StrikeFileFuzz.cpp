// libFuzzer target for the strike cache's file. The input is a file without
// its checksum, which the harness appends, so that the fuzzer reaches the
// records behind it; the input as it stands is read too. A file that reads is
// exactly the one the cache writes for its glyphs, and their coverage lies
// inside it.

#include <zlib.h>

#include <QtEndian>
#include <cstdint>
#include <cstdlib>

#include "platform/gdi/StrikeFile.h"

namespace {

const platform::gdi::StrikeSource kSource{
    .fontPath = QStringLiteral("/usr/share/fonts/sserife.fon"),
    .fontSize = 57936,
    .fontModified = 1600000000000000000,
    .pixelHeight = 13,
};

void CheckCoverageInside(const platform::gdi::StrikeGlyphs& glyphs) {
    const auto inside = [&glyphs](const platform::gdi::StrikeGlyph& glyph) {
        const std::size_t bytes = std::size_t(glyph.width) * std::size_t(glyph.height);
        if (glyph.coverageAt + bytes > std::size_t(glyphs.coverage.size())) std::abort();
    };
    inside(glyphs.missing);
    for (const auto& glyph : glyphs.glyphs) inside(glyph);
}

void CheckFile(const QByteArray& file) {
    const std::optional<platform::gdi::StrikeGlyphs> glyphs =
        platform::gdi::ReadStrikeFile(file, kSource);
    if (!glyphs) return;
    CheckCoverageInside(*glyphs);
    if (platform::gdi::StrikeFileBytes(kSource, *glyphs) != file) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    CheckFile(input);
    QByteArray file = input;
    const auto checksum = quint32(crc32_z(crc32_z(0, nullptr, 0), data, size));
    char end[4];
    qToBigEndian(checksum, end);
    file.append(end, 4);
    CheckFile(file);
    return 0;
}
