#pragma once
// How the driver and the player tell a cue sheet from the other drive sources:
// by its name alone, so that neither has to read the file or load the sheet
// reader to decide.

#include <string>

namespace cdplayer {

// Whether a drive source names a cue sheet (by its extension, in any case).
bool IsCueSheet(const std::string& source);

}  // namespace cdplayer
