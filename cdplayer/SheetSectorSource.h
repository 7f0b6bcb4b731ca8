#pragma once
// Sectors of a cue sheet that names its own files, and the one place that
// picks the sector source for a drive or image.

#include <memory>
#include <string>

#include "cdplayer/CdioSectorSource.h"

namespace cdplayer {

// Throws SourceError with a text for the user when the sheet cannot be played.
std::unique_ptr<SectorSource> OpenSheetSource(const std::string& sheet);

// A cue sheet through OpenSheetSource, anything else through libcdio.
std::unique_ptr<SectorSource> OpenSectorSource(const std::string& source);

}  // namespace cdplayer
