#include "platform/gdi/StrikeFile.h"

#include <zlib.h>

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

namespace platform::gdi {
namespace {

constexpr quint32 kMagic = 0x53505354;  // "SPST"
// Raised whenever what a file holds or how it holds it changes.
constexpr quint32 kVersion = 2;
// The file ends in the CRC-32 of all before it, big-endian. It guards against
// damage, as in gzip and PNG: the file is the program's own, so nobody forges
// it, and every start checks it, where SHA-256 cost more than the reading.
constexpr qsizetype kChecksumBytes = 4;
// Far beyond any bitmap strike: a glyph's measures, offsets and advance in
// pixels, and the highest character there is.
constexpr qint32 kMostPixels = 4096;
constexpr quint32 kLastCharacter = 0x10FFFF;
// Bytes a glyph takes in the file before its coverage.
constexpr int kGlyphBytes = 6 * 4;

void Write(QDataStream& out, const StrikeGlyph& glyph) {
    out << quint32(glyph.character) << qint32(glyph.offsetX) << qint32(glyph.offsetY)
        << qint32(glyph.width) << qint32(glyph.height) << qint32(glyph.advance);
}

void WriteCoverage(QDataStream& out, const StrikeGlyphs& glyphs, const StrikeGlyph& glyph) {
    out.writeRawData(reinterpret_cast<const char*>(glyphs.CoverageOf(glyph)),
                     glyph.width * glyph.height);
}

quint32 Checksum(const QByteArray& bytes) {
    return quint32(crc32_z(crc32_z(0, nullptr, 0),
                           reinterpret_cast<const Bytef*>(bytes.constData()),
                           z_size_t(bytes.size())));
}

bool Plausible(qint32 pixels, qint32 least) { return pixels >= least && pixels <= kMostPixels; }

// A glyph whose numbers, at record, are all within reason; its coverage
// follows later.
std::optional<StrikeGlyph> Parse(const char* record) {
    const auto number = [record](int index) { return qFromBigEndian<qint32>(record + 4 * index); };
    const quint32 character = qFromBigEndian<quint32>(record);
    const qint32 offsetX = number(1), offsetY = number(2), width = number(3), height = number(4),
                 advance = number(5);
    if (character > kLastCharacter || !Plausible(offsetX, -kMostPixels) ||
        !Plausible(offsetY, -kMostPixels) || !Plausible(width, 0) || !Plausible(height, 0) ||
        !Plausible(advance, -kMostPixels))
        return std::nullopt;
    StrikeGlyph glyph;
    glyph.character = char32_t(character);
    glyph.offsetX = offsetX;
    glyph.offsetY = offsetY;
    glyph.width = width;
    glyph.height = height;
    glyph.advance = advance;
    return glyph;
}

// The stream's next count glyph records where they lie in file, whose bytes
// the stream reads, or null where fewer are left; the stream moves past them.
// Parsed in place: a read of the stream per glyph cost the start more than the
// parsing.
const char* TakeRecords(const QByteArray& file, QDataStream& in, quint32 count) {
    // Checked against what is left before anything is taken for them.
    if (qsizetype(count) > in.device()->bytesAvailable() / kGlyphBytes) return nullptr;
    const char* records = file.constData() + in.device()->pos();
    in.skipRawData(int(count) * kGlyphBytes);
    return records;
}

// Lays the glyphs' coverage out one after another from start, in the order
// the file holds it; returns how many bytes it takes.
std::size_t PlaceCoverage(StrikeGlyphs& glyphs, std::size_t start) {
    std::size_t at = start;
    const auto place = [&at](StrikeGlyph& glyph) {
        glyph.coverageAt = at;
        at += std::size_t(glyph.width) * std::size_t(glyph.height);
    };
    place(glyphs.missing);
    for (StrikeGlyph& glyph : glyphs.glyphs) place(glyph);
    return at - start;
}

// The glyphs of the file's payload, read through in; their coverage stays
// where it lies in file, whose bytes the glyphs share instead of copying them.
std::optional<StrikeGlyphs> ReadPayload(const QByteArray& file, QDataStream& in,
                                        const StrikeSource& source) {
    quint32 magic = 0, version = 0;
    StrikeSource stored;
    qint32 pixelHeight = 0, ascent = 0, descent = 0, xHeight = 0;
    in >> magic >> version;
    if (magic != kMagic || version != kVersion) return std::nullopt;
    in >> stored.fontPath >> stored.fontSize >> stored.fontModified >> pixelHeight;
    stored.pixelHeight = pixelHeight;
    if (in.status() != QDataStream::Ok || stored != source) return std::nullopt;
    in >> ascent >> descent >> xHeight;
    if (!Plausible(ascent, -kMostPixels) || !Plausible(descent, -kMostPixels) ||
        !Plausible(xHeight, -kMostPixels))
        return std::nullopt;
    StrikeGlyphs glyphs;
    glyphs.ascent = ascent;
    glyphs.descent = descent;
    glyphs.xHeight = xHeight;
    const char* missingRecord = TakeRecords(file, in, 1);
    const std::optional<StrikeGlyph> missing = missingRecord ? Parse(missingRecord) : std::nullopt;
    quint32 count = 0;
    in >> count;
    if (!missing || in.status() != QDataStream::Ok) return std::nullopt;
    const char* records = TakeRecords(file, in, count);
    if (!records) return std::nullopt;
    glyphs.missing = *missing;
    glyphs.glyphs.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        const std::optional<StrikeGlyph> glyph = Parse(records + i * kGlyphBytes);
        // The lookup needs each character once, in order.
        if (!glyph || (i > 0 && glyph->character <= glyphs.glyphs.back().character))
            return std::nullopt;
        glyphs.glyphs.push_back(*glyph);
    }
    const std::size_t coverageBytes = PlaceCoverage(glyphs, std::size_t(in.device()->pos()));
    if (qint64(coverageBytes) != in.device()->bytesAvailable()) return std::nullopt;
    glyphs.coverage = file;
    return glyphs;
}

}  // namespace

QByteArray StrikeFileBytes(const StrikeSource& source, const StrikeGlyphs& glyphs) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << kVersion << source.fontPath << source.fontSize << source.fontModified
        << qint32(source.pixelHeight) << qint32(glyphs.ascent) << qint32(glyphs.descent)
        << qint32(glyphs.xHeight);
    Write(out, glyphs.missing);
    out << quint32(glyphs.glyphs.size());
    for (const StrikeGlyph& glyph : glyphs.glyphs) Write(out, glyph);
    WriteCoverage(out, glyphs, glyphs.missing);
    for (const StrikeGlyph& glyph : glyphs.glyphs) WriteCoverage(out, glyphs, glyph);
    out << Checksum(bytes);
    return bytes;
}

std::optional<StrikeGlyphs> ReadStrikeFile(const QByteArray& bytes, const StrikeSource& source) {
    if (bytes.size() < kChecksumBytes) return std::nullopt;
    const QByteArray payload =
        QByteArray::fromRawData(bytes.constData(), bytes.size() - kChecksumBytes);
    if (Checksum(payload) != qFromBigEndian<quint32>(bytes.constData() + payload.size()))
        return std::nullopt;
    QDataStream in(payload);
    in.setVersion(QDataStream::Qt_6_0);
    return ReadPayload(bytes, in, source);
}

}  // namespace platform::gdi
