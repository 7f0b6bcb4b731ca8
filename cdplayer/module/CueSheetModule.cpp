#include "cdplayer/module/CueSheetModule.h"

#include <exception>
#include <type_traits>

// The only symbol the module exports (the rest is hidden at build time).
extern "C" __attribute__((visibility("default"))) bool spindo_read_cue_sheet(
    const char* sheet, cdplayer::SheetDisc* disc, std::string* error) {
    static_assert(std::is_same_v<decltype(spindo_read_cue_sheet), cdplayer::ReadCueSheetEntry>);
    try {
        *disc = cdplayer::ReadCueSheet(sheet);
        return true;
    } catch (const std::exception& failure) {
        *error = failure.what();
        return false;
    }
}
