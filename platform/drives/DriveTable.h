#pragma once
// The drive table: which drive letter names which CD drive. The environment
// setting SPINDO_DRIVES, a list like "d=/dev/sr0,e=sim:/tmp/disc.state,
// f=/music/album.cue,g=lineout:/dev/sr1", replaces the drives that libcdio finds, which otherwise
// get letters from d upward in libcdio's order. The first entry is the default
// CD audio device.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class DriveBackend {
    Libcdio,    // a real drive or a disc image that libcdio opens
    Simulated,  // a simulated drive whose state lives in a file
};

// How a libcdio drive is heard. Automatic picks digital playback for images
// and for drives that can read audio digitally, the line-out otherwise.
enum class PlaybackPath {
    Automatic,
    LineOut,  // "lineout:" before the source: the drive plays through its analog output
    Digital,  // "digital:" before the source: read digitally and sent to the sound server
};

struct DriveEntry {
    char letter = 0;  // lower case
    DriveBackend backend = DriveBackend::Libcdio;
    std::string source;  // device or image path, or the simulated drive's state file
    PlaybackPath playback = PlaybackPath::Automatic;

    bool operator==(const DriveEntry&) const = default;
};

class DriveTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a SPINDO_DRIVES value; throws DriveTableError naming the bad entry.
std::vector<DriveEntry> ParseDriveList(std::string_view text);

// The table as it is now, read afresh on each call: from SPINDO_DRIVES when it
// is set (an empty value means no drives), else from libcdio's discovery.
// Throws DriveTableError when the setting cannot be parsed.
std::vector<DriveEntry> CurrentDriveTable();

// The entry for a letter of either case, or nothing.
std::optional<DriveEntry> FindDrive(const std::vector<DriveEntry>& table, char letter);

}  // namespace platform
