#pragma once
// The libcdio backend: real CD drives, played through their analog line-out,
// and disc images (BIN/CUE, cdrdao TOC, NRG), whose track table libcdio reads
// but which it cannot play; on an image those operations fail as Unsupported.

#include <memory>
#include <string>
#include <vector>

#include "platform/drives/CdDrive.h"

namespace platform {

// The device paths of the CD drives that libcdio finds, in its order.
std::vector<std::string> ListLibcdioDrives();

// Opens a drive or an image; throws DriveError (Failed) naming the source when
// libcdio cannot open it.
std::unique_ptr<CdDrive> OpenLibcdioDrive(const std::string& source);

}  // namespace platform
