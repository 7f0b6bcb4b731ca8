// libFuzzer target for the names cache: any bytes in a cache entry's file
// either are refused (and the entry removed) or read to names that the cache
// writes back and reads again unchanged.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "platform/discnames/NamesCache.h"

namespace {

const std::string kDiscId = "fuzzedDiscId0123456789abcde-";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir folder;
    platform::NamesCache cache(folder.path());
    const QString entry = folder.filePath(QString::fromStdString(kDiscId) + ".json");
    {
        QFile file(entry);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    // A cover for the names that name one, where the cache keeps it.
    QFile cover(folder.filePath(QString::fromStdString(kDiscId) + ".cover"));
    if (!cover.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    cover.close();

    const std::optional<platform::DiscNames> names = cache.Read(kDiscId);
    if (!names) {
        if (QFile::exists(entry)) std::abort();  // an entry that was refused stays no longer
        return 0;
    }
    const std::optional<platform::DiscNames> written =
        cache.Write(*names, names->coverFile.empty() ? QByteArray() : QByteArray("cover"));
    if (!written || *written != *names || cache.Read(kDiscId) != written) std::abort();
    return 0;
}
