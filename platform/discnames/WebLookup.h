#pragma once
// One disc's lookup over the network: the MusicBrainz web service for the
// names, then the Cover Art Archive for the release's front cover. It runs
// in the lookup program, never in the panel, and waits for its answers.

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/discnames/AudioToc.h"
#include "platform/discnames/DiscNames.h"
#include "platform/discnames/RequestTurns.h"

namespace platform {

// The most a names answer may be, read no further: well above a real one (a
// release of 30 discs, with all their tracks and credits, is under a megabyte).
inline constexpr qint64 kLargestNamesAnswer = 16 * 1024 * 1024;

struct LookupSettings {
    QString musicBrainzBase;  // "https://musicbrainz.org"
    QString coverArtBase;     // "https://coverartarchive.org"
    QByteArray userAgent;
    int timeoutMs = 20000;  // for the whole of each request, from its sending to its last byte
    qint64 spacingMs = kRequestSpacingMs;  // between the web service requests of all lookups
    QString turnsFolder;                   // where those are spaced
};

// The settings the environment gives: SPINDO_MUSICBRAINZ_URL,
// SPINDO_COVERART_URL, SPINDO_LOOKUP_TIMEOUT_MS and SPINDO_LOOKUP_SPACING_MS.
LookupSettings LookupSettingsFromEnvironment(const QString& turnsFolder);

struct LookupResult {
    std::optional<DiscNames> names;  // nothing: unknown disc, or the lookup failed
    QByteArray cover;                // the front cover's image; empty without one
    // Whether the result may be kept: no step failed for a reason that may
    // pass (the network, the server's load).
    bool lasting = false;
};

LookupResult LookUpDisc(const AudioToc& toc, const std::string& discId,
                        const LookupSettings& settings);

}  // namespace platform
