// spindo-discnames: the names of one disc for the panel's media controls.
//
//   spindo-discnames [--offline] "FIRST LAST LEADOUT OFFSET..."
//
// computes the disc ID of the audio session given, answers from the cache, or
// (unless --offline) looks the disc up and caches what it finds, and prints
// the names as one JSON object. Exit status: 0 names printed, 1 none known,
// 2 a wrong call.

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

#include "platform/discnames/DiscId.h"
#include "platform/discnames/NamesCache.h"
#include "platform/discnames/WebLookup.h"

namespace {

using namespace platform;

int Print(const DiscNames& names) {
    const QByteArray json = DiscNamesToJson(names) + '\n';
    std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool offline = arguments.removeAll(QStringLiteral("--offline")) > 0;
    const std::optional<AudioToc> toc =
        arguments.size() == 1 ? ParseAudioToc(arguments[0].toStdString()) : std::nullopt;
    if (!toc) {
        std::fputs("usage: spindo-discnames [--offline] \"FIRST LAST LEADOUT OFFSET...\"\n",
                   stderr);
        return 2;
    }
    const std::string discId = DiscIdOf(*toc);
    if (discId.empty()) return 1;

    const QString folder = NamesCache::DefaultFolder();
    NamesCache cache(folder);
    if (const std::optional<DiscNames> cached = cache.Read(discId)) return Print(*cached);
    if (offline) return 1;

    // The turns are kept beside the cache's folder, so that they are taken
    // even when that folder is refused.
    const LookupResult found =
        LookUpDisc(*toc, discId, LookupSettingsFromEnvironment(QFileInfo(folder).path()));
    if (!found.names) return 1;
    if (found.lasting) {
        if (const std::optional<DiscNames> stored = cache.Write(*found.names, found.cover))
            return Print(*stored);
    }
    return Print(*found.names);
}
