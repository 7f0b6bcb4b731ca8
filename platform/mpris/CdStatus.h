#pragma once
// What the desktop's media controls show of a drive, read through the MCI
// CD-audio device as any MCI program would read it, so that it holds for
// analog, digital and simulated drives alike.

#include <cstdint>

#include "platform/drives/CdDrive.h"

namespace platform {

struct CdStatus {
    enum class Mode { NoDisc, Stopped, Playing, Paused };

    Mode mode = Mode::NoDisc;  // also for a drive that does not open
    int track = 0;             // the current track; 0 without a disc
    int trackCount = 0;
    std::int64_t positionMs = 0;     // into the current track
    std::int64_t trackLengthMs = 0;  // of the current track
    std::int64_t discLengthMs = 0;   // tells one disc from another of the same tracks
    CdTextEntry album;               // the disc's CD-Text
    CdTextEntry trackText;           // the current track's

    bool HasDisc() const { return mode != Mode::NoDisc; }
    // The same disc, track and mode: what the controls show, but the position.
    bool SameShown(const CdStatus& other) const;
};

// Reads the status of drive `drive` (0: the default CD audio device). Never
// fails: a drive that does not open, or has no disc, reads as NoDisc.
CdStatus ReadCdStatus(char drive);

}  // namespace platform
