#pragma once
// How the driver and the player find the cue sheet a drive source is read
// from, by names alone, so that neither has to load the sheet reader to
// decide.

#include <filesystem>
#include <string>

namespace cdplayer {

// The cue sheet that a drive source is read from: the source itself when it
// is one (by its extension), or the sheet named like a BIN image beside it,
// which libcdio would otherwise read by rules of its own; empty for others.
std::filesystem::path SheetOfSource(const std::string& source);

}  // namespace cdplayer
