#pragma once
// One CD drive as the CD-audio driver sees it. A backend keeps nothing that
// matters between two uses: the drive (or the simulated drive's state file)
// holds the mode and the position, so a drive told to play goes on playing
// after its backend object is released.
//
// Positions are frame addresses (75 frames a second) counted from the start of
// the disc's program area, as libcdio's LSNs are.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace platform {

constexpr int kFramesPerSecond = 75;

enum class DriveMode { NotReady, Open, Stopped, Playing, Paused };

struct DiscToc {
    int firstTrack = 1;
    std::vector<int> trackStarts;  // trackStarts[0] is the start of firstTrack
    int leadOut = 0;               // the frame just after the last track
    // The data tracks, each with the frame where its data begins: its pregap
    // when the disc has one, else its start. Every other track holds audio.
    std::map<int, int> dataTracks;

    int LastTrack() const { return firstTrack + static_cast<int>(trackStarts.size()) - 1; }
    int TrackStart(int track) const { return trackStarts.at(track - firstTrack); }
    int TrackEnd(int track) const { return track == LastTrack() ? leadOut : TrackStart(track + 1); }
    bool IsAudio(int track) const { return !dataTracks.contains(track); }
    // The track that holds the frame; the first track for a frame before it.
    int TrackAt(int frame) const;
    // The part of [from, to) that a play hears: from `from`, or from the next
    // audio track's start when `from` lies in data, up to where data begins;
    // nothing when no audio lies there.
    std::optional<std::pair<int, int>> AudioBetween(int from, int to) const;
};

// A title and a performer as a disc's CD-Text gives them, in UTF-8; empty
// where the disc says nothing.
struct CdTextEntry {
    std::string title;
    std::string performer;

    bool operator==(const CdTextEntry&) const = default;
};

// The CD-Text of a disc: the album's entry and each track's that has one.
struct DiscText {
    CdTextEntry album;
    std::map<int, CdTextEntry> tracks;  // by track number

    bool operator==(const DiscText&) const = default;
};

struct DriveState {
    DriveMode mode = DriveMode::NotReady;
    int position = 0;  // meaningful when the mode is Stopped, Playing or Paused
};

// Why a drive operation failed; the driver turns it into an MCI error code.
enum class DriveFault {
    NotReady,       // no disc, or the door is open
    Unsupported,    // this drive or backend cannot do it
    NotApplicable,  // not in the drive's present mode (resume when not paused)
    OutOfRange,     // a position outside the disc
    Hardware,       // the drive reported an error
    BadTable,       // the disc's track table cannot be right; the message says why
    Failed,         // anything else; the message says what, for the user
};

class DriveError : public std::runtime_error {
public:
    DriveError(DriveFault fault, const std::string& message)
        : std::runtime_error(message), fault_(fault) {}
    DriveFault Fault() const { return fault_; }

private:
    DriveFault fault_;
};

// Throws DriveError (BadTable) saying why when the table cannot be a disc's:
// no tracks, a start before the disc, starts that do not increase, or a start
// at or past the lead-out. Backends check every table they read.
void CheckTrackTable(const DiscToc& toc);

// Every operation throws DriveError when the drive cannot do it.
class CdDrive {
public:
    virtual ~CdDrive() = default;

    // Whether the drive can open its door on command.
    virtual bool CanEject() = 0;
    // The disc's track table; NotReady without a readable disc.
    virtual DiscToc ReadToc() = 0;
    // The mode and, with a disc, the position of the head now.
    virtual DriveState ReadState() = 0;
    // The disc's CD-Text; empty for a disc that carries none. NotReady without
    // a readable disc.
    virtual DiscText ReadCdText() = 0;
    // Starts playing [from, to) and returns at once; the drive stops by itself at `to`.
    virtual void Play(int from, int to) = 0;
    // Stops any play and leaves the head at the frame.
    virtual void Seek(int frame) = 0;
    // Stops playing; the head stays where it is.
    virtual void Stop() = 0;
    // Pauses a playing drive; NotApplicable unless playing or paused.
    virtual void Pause() = 0;
    // Continues a paused play; NotApplicable unless paused or playing.
    virtual void Resume() = 0;
    // Opens the door; Unsupported without the eject capability.
    virtual void Eject() = 0;
    // Closes the door.
    virtual void CloseDoor() = 0;
};

}  // namespace platform
