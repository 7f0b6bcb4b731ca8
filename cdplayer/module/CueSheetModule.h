#pragma once
// The cue sheet reader as a module of its own, loaded by the CD-audio driver
// the first time a drive is a cue sheet: libcue, libsndfile and the codecs
// behind libsndfile are then mapped only into a panel that opens such a sheet.
// Both sides are built together, so the entry passes C++ objects; no
// exception crosses it.

#include <string>

#include "cdplayer/sheet/CueSheet.h"

namespace cdplayer {

// The module's file name, installed beside the digital player.
constexpr const char* kCueSheetModuleName = "spindo-cuesheet.so";
// The name under which the module exports its entry.
constexpr const char* kReadCueSheetEntryName = "spindo_read_cue_sheet";

// Reads the sheet into `disc` and returns true, or puts why it cannot be read
// (ReadCueSheet's SheetError text) into `error` and returns false.
using ReadCueSheetEntry = bool(const char* sheet, SheetDisc* disc, std::string* error);

}  // namespace cdplayer
