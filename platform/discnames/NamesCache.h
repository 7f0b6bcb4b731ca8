#pragma once
// The lookup's cache: one entry per disc ID under $XDG_CACHE_HOME/spindo/discs
// (~/.cache when unset), the names as `<id>.json` and the front cover as
// `<id>.cover`. Files are written whole or not at all (the cover before the
// names, so names never point at a missing cover); an entry that cannot be
// read, or names a cover that is gone, is removed, never trusted.
//
// The folder is the cache's own: a `discs` that is a symbolic link (or no
// folder) is not used, and said so once on stderr, so that nothing outside it
// is ever read, written or removed. Only files named as the cache names them
// are ever removed from it.

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/discnames/DiscNames.h"
#include "platform/discnames/Identifiers.h"

namespace platform {

// A names file is at most this large; anything larger is no entry of ours.
// The longest names (99 tracks, each name kLongestName characters) stay well
// below it.
inline constexpr qint64 kLargestNamesFile = 1024 * 1024;

class NamesCache {
public:
    // Keeps the entries' files under `capBytes` in all, removing the files
    // written longest ago first.
    explicit NamesCache(QString folder, qint64 capBytes = 32 * 1024 * 1024);

    // The folder that the environment gives.
    static QString DefaultFolder();

    // The disc's names, or nothing when there is no such entry or it is
    // unusable: not regular files, too large, of the wrong shape (an entry
    // that is gets removed).
    std::optional<DiscNames> Read(const std::string& discId) const;
    // Stores the names, with the cover when `cover` is not empty, and returns
    // them as stored (with the cover's file); nothing when a file could not
    // be written, or would be larger than what Read accepts.
    std::optional<DiscNames> Write(DiscNames names, const QByteArray& cover);

private:
    bool FolderUsable() const;
    QString PathOf(const std::string& discId, const char* suffix) const;
    bool CoverUsable(const DiscNames& names) const;
    void Remove(const std::string& discId) const;
    void Trim() const;

    QString folder_;
    qint64 capBytes_;
    mutable bool refusalReported_ = false;
};

}  // namespace platform
