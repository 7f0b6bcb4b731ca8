#include "platform/discnames/AudioToc.h"

#include <charconv>

namespace platform {
namespace {

bool Plausible(const AudioToc& toc) {
    if (toc.firstTrack < 1 || toc.lastTrack > 99 || toc.TrackCount() < 1) return false;
    if (static_cast<int>(toc.trackOffsets.size()) != toc.TrackCount()) return false;
    // Starting from 149 makes 150 the lowest first offset accepted; after it, an equal or smaller
    // offset fails.
    int previous = kLeadInFrames - 1;
    for (int offset : toc.trackOffsets) {
        if (offset <= previous) return false;
        previous = offset;
    }
    return toc.leadOut > previous;
}

}  // namespace

long long AudioToc::TrackLengthMs(int track) const {
    // A track outside the table makes at() throw, since a number below firstTrack wraps to a huge
    // index. At 75 frames a second, a track from 150 to 15150 lasts 15000 * 1000 / 75 = 200000 ms.
    const size_t index = static_cast<size_t>(track - firstTrack);
    const int end = index + 1 < trackOffsets.size() ? trackOffsets[index + 1] : leadOut;
    return (end - trackOffsets.at(index)) * 1000LL / kFramesPerSecond;
}

std::optional<AudioToc> AudioTocOf(const DiscToc& toc) {
    if (toc.trackStarts.empty()) return std::nullopt;
    int last = toc.LastTrack();
    while (last >= toc.firstTrack && !toc.IsAudio(last)) --last;
    if (last < toc.firstTrack) return std::nullopt;
    AudioToc audio;
    audio.firstTrack = toc.firstTrack;
    audio.lastTrack = last;
    audio.leadOut =
        last == toc.LastTrack() ? toc.leadOut : toc.TrackStart(last + 1) - kSessionGapFrames;
    audio.leadOut += kLeadInFrames;
    for (int track = toc.firstTrack; track <= last; ++track)
        audio.trackOffsets.push_back(toc.TrackStart(track) + kLeadInFrames);
    if (!Plausible(audio)) return std::nullopt;
    return audio;
}

std::string FormatAudioToc(const AudioToc& toc) {
    std::string text = std::to_string(toc.firstTrack) + ' ' + std::to_string(toc.lastTrack) + ' ' +
                       std::to_string(toc.leadOut);
    for (int offset : toc.trackOffsets) text += ' ' + std::to_string(offset);
    return text;
}

std::optional<AudioToc> ParseAudioToc(std::string_view text) {
    std::vector<int> numbers;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (at != end) {
        if (*at == ' ') {
            ++at;
            continue;
        }
        int number = 0;
        const auto [next, error] = std::from_chars(at, end, number);
        // A number must end at a space or at the end of the text, so "150x" is refused, not read
        // as 150.
        if (error != std::errc() || (next != end && *next != ' ')) return std::nullopt;
        numbers.push_back(number);
        at = next;
    }
    // The shortest table has the three leading numbers and one offset.
    if (numbers.size() < 4) return std::nullopt;
    AudioToc toc;
    toc.firstTrack = numbers[0];
    toc.lastTrack = numbers[1];
    toc.leadOut = numbers[2];
    toc.trackOffsets.assign(numbers.begin() + 3, numbers.end());
    if (!Plausible(toc)) return std::nullopt;
    return toc;
}

}  // namespace platform
