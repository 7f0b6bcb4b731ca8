#include "platform/gdi/StrikeCache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "platform/gdi/StrikeFile.h"
#include "platform/gdi/StrikeRenderer.h"

namespace platform::gdi {
namespace {

// Far beyond any strike file of a bitmap face; a larger file is not read.
constexpr qint64 kLargestCacheFile = 16 * 1024 * 1024;

StrikeSource SourceOf(const QString& fontPath, const struct stat& status, int pixelHeight) {
    return {fontPath, qint64(status.st_size),
            qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec, pixelHeight};
}

// The cache file is mapped into memory, as fontconfig maps its caches, and the
// strike uses its bytes in place: reading it cost each start a copy of the file
// and a page of fresh memory for every 4 KiB of it. The file is never changed
// in place, only replaced by a new one (QSaveFile), which leaves the mapped
// one as it was.
std::optional<StrikeGlyphs> ReadCache(const QString& cacheFile, const StrikeSource& source) {
    const int file = open(QFile::encodeName(cacheFile).constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return std::nullopt;
    struct stat status {};
    void* start = MAP_FAILED;
    if (fstat(file, &status) == 0 && status.st_size > 0 && status.st_size <= kLargestCacheFile)
        start = mmap(nullptr, std::size_t(status.st_size), PROT_READ, MAP_PRIVATE, file, 0);
    close(file);
    if (start == MAP_FAILED) return std::nullopt;
    const std::size_t size = std::size_t(status.st_size);
    std::shared_ptr<const void> mapping(
        start, [size](const void* at) { munmap(const_cast<void*>(at), size); });
    std::optional<StrikeGlyphs> glyphs = ReadStrikeFile(
        QByteArray::fromRawData(static_cast<const char*>(start), qsizetype(size)), source);
    if (glyphs) glyphs->storage = std::move(mapping);
    return glyphs;
}

void WriteCache(const QString& cacheFile, const StrikeSource& source, const StrikeGlyphs& glyphs) {
    if (cacheFile.isEmpty()) return;
    QDir().mkpath(QFileInfo(cacheFile).path());
    QSaveFile cache(cacheFile);
    if (!cache.open(QIODevice::WriteOnly)) return;
    cache.write(StrikeFileBytes(source, glyphs));
    cache.commit();
}

// Renders the strike from the font file and caches it under the file's state
// as it was read.
std::optional<StrikeGlyphs> RenderAndCache(const QString& fontPath, int pixelHeight,
                                           const QString& cacheFile) {
    QFile font(fontPath);
    struct stat status {};
    if (!font.open(QIODevice::ReadOnly) || fstat(font.handle(), &status) != 0) return std::nullopt;
    std::optional<StrikeGlyphs> glyphs = RenderStrike(font.readAll(), pixelHeight);
    if (glyphs) WriteCache(cacheFile, SourceOf(fontPath, status, pixelHeight), *glyphs);
    return glyphs;
}

}  // namespace

QString StrikeCacheFile(const QString& fontPath, int pixelHeight) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (folder.isEmpty()) return {};
    const QByteArray pathHash =
        QCryptographicHash::hash(fontPath.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return folder + QStringLiteral("/spindo/strikes/") + QString::fromLatin1(pathHash) +
           QStringLiteral("-%1.strike").arg(pixelHeight);
}

std::optional<StrikeGlyphs> LoadStrike(const QString& fontPath, int pixelHeight) {
    struct stat status {};
    if (fontPath.isEmpty() || stat(QFile::encodeName(fontPath).constData(), &status) != 0)
        return std::nullopt;
    const QString cacheFile = StrikeCacheFile(fontPath, pixelHeight);
    if (std::optional<StrikeGlyphs> cached =
            ReadCache(cacheFile, SourceOf(fontPath, status, pixelHeight)))
        return cached;
    return RenderAndCache(fontPath, pixelHeight, cacheFile);
}

}  // namespace platform::gdi
