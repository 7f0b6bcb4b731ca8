#pragma once
// The cue sheet reader, a module of its own (cdplayer/module) that is loaded
// the first time a drive is a cue sheet: a panel without one never maps
// libcue, libsndfile or the codecs behind it.

#include <string>

#include "cdplayer/sheet/CueSheet.h"

namespace platform {

// Reads the sheet and measures its files, loading the reader on first use.
// Throws DriveError (Failed) naming the file and the reason, also when the
// reader is not installed or cannot be loaded.
cdplayer::SheetDisc ReadCueSheetThroughModule(const std::string& sheet);

}  // namespace platform
