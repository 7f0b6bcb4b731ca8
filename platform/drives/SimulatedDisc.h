#pragma once
// The simulated drive's state, as its state file holds it: key=value lines,
// blank lines and "#" comments allowed, for example
//
//   door=closed                 open | closed
//   mode=playing                stopped | playing | paused | open | not_ready
//   tracks=0,15000,33375        track start frames (75 a second), increasing
//   data=3                      the data tracks, by number; the others hold audio
//   leadout=45900               the frame just after the last track
//   position=16000              the head's frame at recorded_at_ms
//   play_to=45900               where a play stops by itself
//   recorded_at_ms=1700000000000  wall-clock time of `position`, in ms since 1970
//   can_eject=yes               yes | no
//   disc_title=Spindo Sampler   the disc's CD-Text, UTF-8 (optional)
//   disc_performer=The Testers
//   track_titles=Intro|Outro    each track's, in track order, "|" between them
//   track_performers=|Guest     (optional; an empty entry: that track has none)
//
// Only tracks and leadout are needed for a disc; an empty tracks list is a
// drive without a disc. A playing drive's position advances 75 frames a second
// from recorded_at_ms until it reaches play_to, where the drive stops.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drives/CdDrive.h"

namespace platform {

struct SimulatedDisc {
    bool doorOpen = false;
    DriveMode mode = DriveMode::Stopped;  // Open exactly when the door is open
    std::vector<int> trackStarts;         // empty: no disc in the drive
    std::vector<int> dataTracks;          // numbers of the tracks that hold data
    int leadOut = 0;
    int position = 0;
    int playTo = 0;
    std::int64_t recordedAtMs = 0;
    bool canEject = true;
    DiscText text;  // the disc's CD-Text

    bool operator==(const SimulatedDisc&) const = default;
};

class SimulatedDiscError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a state file's text; throws SimulatedDiscError saying which line is
// wrong and why.
SimulatedDisc ParseSimulatedDisc(std::string_view text);

// The text of a state file that parses back to the same state.
std::string FormatSimulatedDisc(const SimulatedDisc& disc);

// A new disc: several tracks of different lengths, door closed, stopped at the start.
SimulatedDisc NewSimulatedDisc(std::int64_t nowMs);

// The state at nowMs: a playing drive has moved on, and stopped at play_to if
// it got there; the result is recorded at nowMs.
SimulatedDisc AdvanceSimulatedDisc(SimulatedDisc disc, std::int64_t nowMs);

}  // namespace platform
