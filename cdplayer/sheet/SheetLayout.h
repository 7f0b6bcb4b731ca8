#pragma once
// How a cue sheet's files lie on its disc: the files' samples one after
// another, the sheet's silences put in, and its tracks placed. Used by
// ReadCueSheet once the sheet is parsed and its files measured.

#include <libcue.h>

#include <climits>
#include <string>
#include <vector>

#include "cdplayer/sheet/CueSheet.h"
#include "platform/text/TextEncoding.h"

namespace cdplayer {

constexpr long long kFileEnd = LLONG_MAX;

inline std::string Quoted(const std::filesystem::path& path) {
    return platform::QuotedName(path.string());
}

// One file the sheet names and how long it is.
struct SheetFile {
    std::filesystem::path path;
    bool raw = false;  // BINARY or MOTOROLA sectors, not a sound file
    bool bigEndian = false;
    long long size = 0;  // bytes (raw) or stereo samples (sound)
};

// A point of a file where something happens to the disc, in the order a disc
// meets them at the same place: a track's end, its INDEX 00, its silent
// pregap, its INDEX 01.
struct Event {
    enum Kind { PostGap, Index0, PreGap, Index1 };
    long long position;  // frames into the file; kFileEnd for its end
    Kind kind;
    size_t track;      // index into the sheet's tracks
    long long frames;  // PostGap and PreGap: the silence
};

struct TrackInfo {
    SheetTrack table;
    TrackMode mode = MODE_AUDIO;
    size_t file0 = 0;  // the file of INDEX 00
    size_t file1 = 0;  // the file of INDEX 01
    long long index0 = -1;
    long long index1 = -1;
};

// Lays the files out with the events of each (by file, in any order);
// `problem` is a fault of the table already found, or empty.
SheetDisc LayOutSheet(std::vector<SheetFile> files, std::vector<TrackInfo> tracks,
                      const std::vector<std::vector<Event>>& events, const std::string& problem);

}  // namespace cdplayer
