#pragma once
// A cue sheet that names its own files (one per track, WAVE, FLAC, BINARY)
// as a drive: its track table comes from the sheet and its files, measured
// once when it is opened. Like any disc image it has no door and cannot play
// by itself; DigitalDrive plays it.

#include <memory>
#include <string>

#include "platform/drives/CdDrive.h"

namespace platform {

// Throws DriveError (Failed) naming the file and the reason when the sheet
// or one of its files cannot be read.
std::unique_ptr<CdDrive> OpenCueSheetDrive(const std::string& sheet);

}  // namespace platform
