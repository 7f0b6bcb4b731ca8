#pragma once
// The names a disc is known by in MusicBrainz, as the lookup program hands
// them to the panel (one JSON object on its standard output) and keeps them
// in its cache: the release, its artist, each track's title, artist and
// recording, and the front cover's file.

#include <QByteArray>
#include <map>
#include <optional>
#include <string>

namespace platform {

struct TrackNames {
    std::string title;
    std::string artist;
    std::string recordingId;  // MusicBrainz recording MBID

    bool operator==(const TrackNames&) const = default;
};

struct DiscNames {
    std::string discId;     // the MusicBrainz disc ID the names belong to
    std::string releaseId;  // MusicBrainz release MBID
    std::string album;
    std::string albumArtist;
    std::string coverFile;             // absolute path of the front cover; "" without one
    std::map<int, TrackNames> tracks;  // by the disc's track number

    bool operator==(const DiscNames&) const = default;
};

QByteArray DiscNamesToJson(const DiscNames& names);

// The names in `json`; nothing unless it is such an object in every field's
// type, with a disc ID, a release MBID, recording MBIDs (or none), names as
// CleanName leaves them, and each track number (1 to 99) once.
std::optional<DiscNames> DiscNamesFromJson(const QByteArray& json);

}  // namespace platform
