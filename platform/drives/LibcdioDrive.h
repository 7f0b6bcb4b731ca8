#pragma once
// The libcdio backend: real CD drives, played through their analog line-out,
// and disc images (BIN/CUE, cdrdao TOC, NRG), whose track table libcdio reads
// but which it cannot play; on an image those operations fail as Unsupported.
// Digital playback (DigitalDrive) builds on this backend for the table and door.

#include <memory>
#include <string>
#include <vector>

#include "platform/drives/CdDrive.h"

namespace platform {

// The device paths of the CD drives that libcdio finds, in its order.
std::vector<std::string> ListLibcdioDrives();

// How a drive or image opened here can be heard.
struct SoundPaths {
    bool image = false;    // a disc image: no door, no line-out
    bool lineOut = false;  // an analog path to the sound card may exist (not on USB)
    bool digital = false;  // its audio sectors can be read
};

// The paths of a drive that OpenLibcdioDrive returned; none for any other.
SoundPaths LibcdioSoundPaths(CdDrive& drive);

// Opens an image, or takes a drive's device, which is opened only when a
// request needs it; throws DriveError (Failed) naming the source when libcdio
// cannot open it (for a drive, from that request).
std::unique_ptr<CdDrive> OpenLibcdioDrive(const std::string& source);

}  // namespace platform
