#pragma once
// The table of contents a MusicBrainz disc ID is computed from: the audio
// session only. Offsets are absolute sectors, the 150 of the lead-in included.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drives/CdDrive.h"

namespace platform {

// An enhanced CD's data session starts this far after its audio session's
// lead-out (the lead-out, lead-in and pregap between the sessions).
inline constexpr int kSessionGapFrames = 11400;
inline constexpr int kLeadInFrames = 150;

struct AudioToc {
    int firstTrack = 1;
    int lastTrack = 0;              // the last audio track
    int leadOut = 0;                // where the last audio track ends
    std::vector<int> trackOffsets;  // firstTrack .. lastTrack

    int TrackCount() const { return lastTrack - firstTrack + 1; }
    // A track's length in milliseconds.
    long long TrackLengthMs(int track) const;
    bool operator==(const AudioToc&) const = default;
};

// The disc's audio session: every track up to the last before the data tracks
// that end the disc, which end the audio kSessionGapFrames before the first of
// them. Nothing for a disc of data alone, or one whose audio would end before
// its last audio track starts.
std::optional<AudioToc> AudioTocOf(const DiscToc& toc);

// "FIRST LAST LEADOUT OFFSET...", the form MusicBrainz writes a TOC in.
std::string FormatAudioToc(const AudioToc& toc);
// Nothing unless the text is such a TOC of 1 to 99 increasing offsets before
// the lead-out.
std::optional<AudioToc> ParseAudioToc(std::string_view text);

}  // namespace platform
