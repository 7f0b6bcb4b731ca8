/*
 * Converts between frame addresses on a CD and the words that MCI uses for positions and lengths.
 * The Encode functions split a frame count into fields through the As helpers; DecodePosition goes
 * the other way, checking the fields with FramesOf and the resulting place with RequireOnDisc.
 * Positions in MSF and milliseconds include the two-second pregap, lengths do not, and TMSF counts
 * from the start of its track. Nothing is kept between calls, and a format that is neither TMSF
 * nor MSF is treated as milliseconds.
 */
#include "platform/mci/CdTimeFormat.h"

namespace platform {
namespace {

// Disc time starts two seconds before the program area.
constexpr int kPregapFrames = 2 * kFramesPerSecond;
constexpr int kFramesPerMinute = 60 * kFramesPerSecond;

// At 75 frames a second, 4650 frames give 4650 / 4500 = 1 minute, 62 % 60 = 2 seconds and 0
// frames.
DWORD AsMsf(int frames) {
    return MCI_MAKE_MSF(frames / kFramesPerMinute, frames / kFramesPerSecond % 60,
                        frames % kFramesPerSecond);
}

DWORD AsTmsf(int track, int frames) {
    return MCI_MAKE_TMSF(track, frames / kFramesPerMinute, frames / kFramesPerSecond % 60,
                         frames % kFramesPerSecond);
}

DWORD AsMilliseconds(int frames) {
    // The product is formed in 64 bits because a count above 2,147,483 frames times 1000 would
    // overflow an int. The division rounds down, which DecodePosition makes up for.
    return static_cast<DWORD>(static_cast<long long>(frames) * 1000 / kFramesPerSecond);
}

// Frames from minutes, seconds and frames, or -1 when a field is out of its range.
int FramesOf(unsigned minutes, unsigned seconds, unsigned frames) {
    // Minutes need no check: the field is one byte, so the sum stays well within an int.
    if (seconds >= 60 || frames >= kFramesPerSecond) return -1;
    return static_cast<int>(minutes) * kFramesPerMinute +
           static_cast<int>(seconds) * kFramesPerSecond + static_cast<int>(frames);
}

int RequireOnDisc(const DiscToc& toc, long long frame) {
    // Both ends are included, so the lead-out itself is a valid position. The table must hold at
    // least one track, as front() needs one.
    if (frame < toc.trackStarts.front() || frame > toc.leadOut)
        throw DriveError(DriveFault::OutOfRange, "the position lies outside the disc");
    return static_cast<int>(frame);
}

}  // namespace

bool IsCdTimeFormat(DWORD format) {
    return format == MCI_FORMAT_TMSF || format == MCI_FORMAT_MSF ||
           format == MCI_FORMAT_MILLISECONDS;
}

DWORD EncodePosition(DWORD format, const DiscToc& toc, int frame) {
    switch (format) {
        case MCI_FORMAT_TMSF: {
            const int track = toc.TrackAt(frame);
            return AsTmsf(track, frame - toc.TrackStart(track));
        }
        case MCI_FORMAT_MSF:
            return AsMsf(frame + kPregapFrames);
        default:
            return AsMilliseconds(frame + kPregapFrames);
    }
}

int DecodePosition(DWORD format, const DiscToc& toc, DWORD position) {
    switch (format) {
        case MCI_FORMAT_TMSF: {
            const int track = static_cast<int>(MCI_TMSF_TRACK(position));
            const int offset = FramesOf(MCI_TMSF_MINUTE(position), MCI_TMSF_SECOND(position),
                                        MCI_TMSF_FRAME(position));
            // The track is checked before TrackStart is asked for it. The offset is held only to
            // the disc's end, so a time longer than the track lands in a later one.
            if (track < toc.firstTrack || track > toc.LastTrack() || offset < 0)
                throw DriveError(DriveFault::OutOfRange, "no such track or time");
            return RequireOnDisc(toc, static_cast<long long>(toc.TrackStart(track)) + offset);
        }
        case MCI_FORMAT_MSF: {
            const int frames = FramesOf(MCI_MSF_MINUTE(position), MCI_MSF_SECOND(position),
                                        MCI_MSF_FRAME(position));
            if (frames < 0) throw DriveError(DriveFault::OutOfRange, "no such time");
            return RequireOnDisc(toc, frames - kPregapFrames);
        }
        // Frame 1 is disc frame 151, encoded as 2013 ms. Back again, (2013 * 75 + 999) / 1000 =
        // 151, less 150 is 1; rounding down would give frame 0.
        default:
            // Rounded up, so that a frame's own millisecond value names that frame.
            return RequireOnDisc(
                toc,
                (static_cast<long long>(position) * kFramesPerSecond + 999) / 1000 - kPregapFrames);
    }
}

DWORD EncodeTrackLength(DWORD format, const DiscToc& toc, int track) {
    const int frames = toc.TrackEnd(track) - toc.TrackStart(track);
    switch (format) {
        case MCI_FORMAT_TMSF:
            return AsTmsf(track, frames);
        case MCI_FORMAT_MSF:
            return AsMsf(frames);
        default:
            return AsMilliseconds(frames);
    }
}

DWORD EncodeDiscLength(DWORD format, const DiscToc& toc) {
    if (format == MCI_FORMAT_TMSF) return EncodeTrackLength(format, toc, toc.LastTrack());
    // Measured from the first track's start, which need not be frame 0.
    const int frames = toc.leadOut - toc.trackStarts.front();
    return format == MCI_FORMAT_MSF ? AsMsf(frames) : AsMilliseconds(frames);
}

}  // namespace platform
