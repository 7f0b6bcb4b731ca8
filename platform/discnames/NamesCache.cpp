/*
 * Stores each disc as a pair of files and checks the pair when it is read. Read and Write turn
 * away a text that is not a disc ID before PathOf makes a file name of it. A pair left incomplete
 * by a failed write or by Trim is found by the next Read of that disc, which removes what is left.
 */
#include "platform/discnames/NamesCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace platform {
namespace {

constexpr const char* kNames = ".json";
constexpr const char* kCover = ".cover";
// Larger files are no entry of ours.
constexpr qint64 kLargestNames = 1024 * 1024;

// QSaveFile fills a temporary file and renames it in commit(), so a failure leaves the earlier
// file as it was.
bool WriteWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace

bool IsDiscId(const std::string& text) {
    return text.size() == 28 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '_' || c == '-';
           });
}

NamesCache::NamesCache(QString folder, qint64 capBytes)
    : folder_(std::move(folder)), capBytes_(capBytes) {}

QString NamesCache::DefaultFolder() {
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    // An unset variable gives an empty string, which is not absolute either, so it takes the same
    // path as a relative one.
    if (!QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/spindo/discs");
}

QString NamesCache::PathOf(const std::string& discId, const char* suffix) const {
    return folder_ + QLatin1Char('/') + QString::fromStdString(discId) + QLatin1String(suffix);
}

void NamesCache::Remove(const std::string& discId) const {
    QFile::remove(PathOf(discId, kNames));
    QFile::remove(PathOf(discId, kCover));
}

std::optional<DiscNames> NamesCache::Read(const std::string& discId) const {
    if (!IsDiscId(discId)) return std::nullopt;
    QFile file(PathOf(discId, kNames));
    if (!file.exists()) return std::nullopt;
    std::optional<DiscNames> names;
    if (file.open(QIODevice::ReadOnly) && file.size() <= kLargestNames)
        names = DiscNamesFromJson(file.readAll());
    // The stored cover path must be this entry's own. If the cache folder has moved, the old path
    // no longer matches and the entry is dropped.
    const bool coverThere = names && (names->coverFile.empty() ||
                                      (names->coverFile == PathOf(discId, kCover).toStdString() &&
                                       QFileInfo(PathOf(discId, kCover)).isFile()));
    if (!names || names->discId != discId || !coverThere) {
        Remove(discId);
        return std::nullopt;
    }
    return names;
}

std::optional<DiscNames> NamesCache::Write(DiscNames names, const QByteArray& cover) {
    if (!IsDiscId(names.discId) || !QDir().mkpath(folder_)) return std::nullopt;
    // A path set by the caller is discarded; coverFile may only name the file written here.
    names.coverFile.clear();
    if (!cover.isEmpty()) {
        if (!WriteWhole(PathOf(names.discId, kCover), cover)) return std::nullopt;
        names.coverFile = PathOf(names.discId, kCover).toStdString();
    } else {
        // An earlier cover would otherwise stay behind with no names pointing to it. Should
        // writing the names then fail, Read finds the old names without their cover and removes
        // them.
        QFile::remove(PathOf(names.discId, kCover));
    }
    if (!WriteWhole(PathOf(names.discId, kNames), DiscNamesToJson(names))) return std::nullopt;
    Trim();
    return names;
}

void NamesCache::Trim() const {
    QFileInfoList files = QDir(folder_).entryInfoList(QDir::Files, QDir::Time | QDir::Reversed);
    qint64 total = 0;
    for (const QFileInfo& file : files) total += file.size();
    for (const QFileInfo& file : files) {
        // With a cap of 100 and files of 50, 40 and 30, oldest first, the total is 120; removing
        // the first leaves 70 and the loop stops.
        if (total <= capBytes_) return;
        total -= file.size();
        QFile::remove(file.filePath());
    }
}

}  // namespace platform
