#pragma once
// The lookup's cache: one entry per disc ID under $XDG_CACHE_HOME/spindo/discs
// (~/.cache when unset), the names as `<id>.json` and the front cover as
// `<id>.cover`. Files are written whole or not at all (the cover before the
// names, so names never point at a missing cover); an entry that cannot be
// read, or names a cover that is gone, is removed, never trusted.

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/discnames/DiscNames.h"

namespace platform {

// A disc ID as libdiscid makes it: 28 characters of [A-Za-z0-9._-], safe as a
// file name.
bool IsDiscId(const std::string& text);

class NamesCache {
public:
    // Keeps the folder's files under `capBytes` in all, removing the entries
    // written longest ago first.
    explicit NamesCache(QString folder, qint64 capBytes = 32 * 1024 * 1024);

    // The folder that the environment gives.
    static QString DefaultFolder();

    std::optional<DiscNames> Read(const std::string& discId) const;
    // Stores the names, with the cover when `cover` is not empty, and returns
    // them as stored (with the cover's file); nothing when a file could not
    // be written.
    std::optional<DiscNames> Write(DiscNames names, const QByteArray& cover);

private:
    QString PathOf(const std::string& discId, const char* suffix) const;
    void Remove(const std::string& discId) const;
    void Trim() const;

    QString folder_;
    qint64 capBytes_;
};

}  // namespace platform
