#pragma once
// The one place that picks a drive table entry's backend.

#include <memory>

#include "platform/drives/CdDrive.h"
#include "platform/drives/DriveTable.h"
#include "platform/drives/LibcdioDrive.h"

namespace platform {

// Whether a libcdio drive with these sound paths is played digitally (through
// DigitalDrive) rather than through its line-out.
bool PlaysDigitally(PlaybackPath choice, const SoundPaths& paths);

// Opens the entry's drive; throws DriveError (Failed) with a text for the user
// when it cannot be opened.
std::unique_ptr<CdDrive> OpenDrive(const DriveEntry& entry);

}  // namespace platform
