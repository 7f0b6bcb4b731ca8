/*
 * Looks up tracks and audible stretches in a disc's track table, and rejects tables that cannot be
 * a disc's. TrackAt searches by halving, which needs rising starts, and AudioBetween builds on it,
 * so a table should pass CheckTrackTable before either is called.
 */
#include "platform/drives/CdDrive.h"

#include <algorithm>

#include "cdplayer/link/DiscTime.h"

namespace platform {
namespace {

using cdplayer::DiscTime;

DriveError Impossible(const std::string& why) {
    return DriveError(DriveFault::BadTable, "The disc's track table is impossible: " + why);
}

}  // namespace

int DiscToc::TrackAt(int frame) const {
    // The last track that starts at or before the frame.
    auto after = std::upper_bound(trackStarts.begin(), trackStarts.end(), frame);
    // upper_bound gives the first start past the frame, so the track is the one before it. With
    // starts 0, 1000 and 2000 and firstTrack 1, frame 1000 gives index 1, which is track 2.
    int index =
        after == trackStarts.begin() ? 0 : static_cast<int>(after - trackStarts.begin()) - 1;
    return firstTrack + index;
}

std::optional<std::pair<int, int>> DiscToc::AudioBetween(int from, int to) const {
    int track = TrackAt(from);
    // A data track's pregap lies in the track before it.
    const auto next = dataTracks.find(track + 1);
    const bool inData = !IsAudio(track) || (next != dataTracks.end() && from >= next->second);
    if (inData) {
        do {
            if (++track > LastTrack()) return std::nullopt;
        } while (!IsAudio(track));
        from = TrackStart(track);
    }
    // The play ends at the first data track ahead, even when audio tracks follow it.
    for (int later = track + 1; later <= LastTrack(); ++later) {
        const auto data = dataTracks.find(later);
        if (data == dataTracks.end()) continue;
        to = std::min(to, data->second);
        break;
    }
    // Also catches a start that was moved to an audio track at or beyond `to`.
    if (from >= to) return std::nullopt;
    return std::make_pair(from, to);
}

void CheckTrackTable(const DiscToc& toc) {
    if (toc.trackStarts.empty()) throw Impossible("it lists no tracks");
    for (int track = toc.firstTrack; track <= toc.LastTrack(); ++track) {
        const int start = toc.TrackStart(track);
        const std::string name = "track " + std::to_string(track);
        if (start < 0) throw Impossible(name + " starts before the disc");
        if (track > toc.firstTrack && start <= toc.TrackStart(track - 1))
            throw Impossible(name + " does not start after track " + std::to_string(track - 1));
        if (start == toc.leadOut)
            throw Impossible(name + " starts at " + DiscTime(start) + ", where the disc ends");
        if (start > toc.leadOut)
            throw Impossible(name + " starts at " + DiscTime(start) +
                             ", past the end of the disc at " + DiscTime(toc.leadOut));
    }
}

}  // namespace platform
