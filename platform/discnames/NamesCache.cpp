#include "platform/discnames/NamesCache.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "cdplayer/link/SourceFile.h"
#include "platform/discnames/CoverImage.h"

namespace platform {
namespace {

constexpr const char* kNames = ".json";
constexpr const char* kCover = ".cover";

// A file named as the cache names its files: a disc ID and one of its suffixes.
bool IsEntryFile(const std::string& name) {
    for (const std::string suffix : {kNames, kCover}) {
        if (name.size() > suffix.size() && name.ends_with(suffix) &&
            IsDiscId(std::string_view(name).substr(0, name.size() - suffix.size())))
            return true;
    }
    return false;
}

struct EntryBytes {
    std::optional<QByteArray> bytes;  // nothing: no such file, or an unusable one
    bool unusable = false;            // no regular file, or larger than its limit
};

// An entry's file, read as the player reads a disc's: without waiting on a
// FIFO, nothing but a regular file (a link to a device is none), bounded.
EntryBytes ReadEntryFile(const QString& path, qint64 limit) {
    try {
        const std::optional<std::string> text =
            cdplayer::ReadSourceText(path.toStdString(), static_cast<std::size_t>(limit));
        if (text) return {QByteArray::fromStdString(*text)};
        return {};
    } catch (const cdplayer::SourceFileError&) {
        return {std::nullopt, true};
    }
}

// QSaveFile writes through a symbolic link to its target: whatever is at the
// path but a regular file goes first, so that the entry replaces it.
bool WriteWhole(const QString& path, const QByteArray& bytes) {
    struct stat status {};
    if (::lstat(path.toLocal8Bit().constData(), &status) == 0 && !S_ISREG(status.st_mode) &&
        !QFile::remove(path))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace

NamesCache::NamesCache(QString folder, qint64 capBytes)
    : folder_(std::move(folder)), capBytes_(capBytes) {}

QString NamesCache::DefaultFolder() {
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    // An unset variable gives an empty string, which is not absolute either, so it takes the same
    // path as a relative one.
    if (!QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/spindo/discs");
}

bool NamesCache::FolderUsable() const {
    struct stat status {};
    if (::lstat(folder_.toLocal8Bit().constData(), &status) != 0) return false;
    if (S_ISDIR(status.st_mode)) return true;
    if (!refusalReported_) {
        std::fprintf(stderr,
                     "spindo-discnames: %s is %s, not a folder of its own: no names are cached\n",
                     folder_.toLocal8Bit().constData(),
                     S_ISLNK(status.st_mode) ? "a symbolic link" : "no folder");
        refusalReported_ = true;
    }
    return false;
}

QString NamesCache::PathOf(const std::string& discId, const char* suffix) const {
    return folder_ + QLatin1Char('/') + QString::fromStdString(discId) + QLatin1String(suffix);
}

void NamesCache::Remove(const std::string& discId) const {
    QFile::remove(PathOf(discId, kNames));
    QFile::remove(PathOf(discId, kCover));
}

bool NamesCache::CoverUsable(const DiscNames& names) const {
    if (names.coverFile.empty()) return true;
    const QString path = PathOf(names.discId, kCover);
    const std::optional<QByteArray> cover = ReadEntryFile(path, kLargestCover).bytes;
    return names.coverFile == path.toStdString() && cover && IsAcceptableCover(*cover);
}

std::optional<DiscNames> NamesCache::Read(const std::string& discId) const {
    if (!IsDiscId(discId) || !FolderUsable()) return std::nullopt;
    const EntryBytes json = ReadEntryFile(PathOf(discId, kNames), kLargestNamesFile);
    if (!json.bytes && !json.unusable) return std::nullopt;
    const std::optional<DiscNames> names =
        json.bytes ? DiscNamesFromJson(*json.bytes) : std::nullopt;
    if (!names || names->discId != discId || !CoverUsable(*names)) {
        Remove(discId);
        return std::nullopt;
    }
    return names;
}

std::optional<DiscNames> NamesCache::Write(DiscNames names, const QByteArray& cover) {
    if (!IsDiscId(names.discId) || cover.size() > kLargestCover) return std::nullopt;
    QDir().mkpath(folder_);
    if (!FolderUsable()) return std::nullopt;
    names.coverFile = cover.isEmpty() ? std::string() : PathOf(names.discId, kCover).toStdString();
    const QByteArray json = DiscNamesToJson(names);
    if (json.size() > kLargestNamesFile) return std::nullopt;
    if (!cover.isEmpty()) {
        if (!WriteWhole(PathOf(names.discId, kCover), cover)) return std::nullopt;
    } else {
        QFile::remove(PathOf(names.discId, kCover));
    }
    if (!WriteWhole(PathOf(names.discId, kNames), json)) return std::nullopt;
    Trim();
    return names;
}

void NamesCache::Trim() const {
    struct EntryFile {
        std::filesystem::path path;
        std::uintmax_t size;
        std::filesystem::file_time_type written;
    };
    std::vector<EntryFile> files;
    std::uintmax_t total = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.toStdString(), error)) {
        // Links and the like are never followed, and removed only when read.
        if (!IsEntryFile(entry.path().filename().string()) || !entry.is_regular_file(error) ||
            entry.is_symlink(error))
            continue;
        const EntryFile file{entry.path(), entry.file_size(error), entry.last_write_time(error)};
        if (error) continue;
        total += file.size;
        files.push_back(file);
    }
    std::sort(files.begin(), files.end(),
              [](const EntryFile& a, const EntryFile& b) { return a.written < b.written; });
    for (const EntryFile& file : files) {
        if (total <= static_cast<std::uintmax_t>(capBytes_)) return;
        if (std::filesystem::remove(file.path, error)) total -= file.size;
    }
}

}  // namespace platform
