#pragma once
// The names in a MusicBrainz web service answer to a disc ID lookup
// (`/ws/2/discid/<id>?inc=artist-credits+recordings&fmt=json`).
//
// Several releases (and several discs of one release) may carry the disc ID.
// The medium chosen is, in this order:
//  1. one that lists the disc ID among its discs, and has exactly the disc's
//     number of audio tracks (a medium of another count names other tracks);
//  2. the one with the fewest tracks whose length differs from the disc's by
//     more than kLengthToleranceMs (a track without a length counts as
//     differing);
//  3. of the earliest release date (a release without a date comes last);
//  4. of the smallest release MBID, so that the choice is the same each time.
// A release whose identifier is no MBID is left out; a recording's that is
// none is dropped; every name is cleaned and cut (CleanName).

#include <QByteArray>
#include <optional>
#include <string>

#include "platform/discnames/AudioToc.h"
#include "platform/discnames/DiscNames.h"

namespace platform {

inline constexpr long long kLengthToleranceMs = 3000;

// The chosen release's names for the disc; nothing when the answer is not
// such JSON or no medium in it fits the disc.
std::optional<DiscNames> NamesFromAnswer(const QByteArray& answer, const AudioToc& toc,
                                         const std::string& discId);

}  // namespace platform
