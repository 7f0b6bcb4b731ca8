#include "platform/drives/CueSheetModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include "cdplayer/module/CueSheetModule.h"
#include "platform/drives/CdDrive.h"
#include "platform/drives/PrivateFiles.h"
#include "platform/text/TextEncoding.h"

namespace platform {
namespace {

// The reader's entry, or why it cannot be had.
struct Reader {
    cdplayer::ReadCueSheetEntry* entry = nullptr;
    std::string problem;
};

Reader LoadReader() {
    const std::string path = PrivateFile(cdplayer::kCueSheetModuleName, R_OK);
    if (path.empty())
        return {nullptr,
                std::string("its reader ") + cdplayer::kCueSheetModuleName + " is not installed"};
    // Kept loaded for the program's life, as a linked library would be.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return {nullptr, dlerror()};
    void* entry = dlsym(module, cdplayer::kReadCueSheetEntryName);
    if (!entry) return {nullptr, dlerror()};
    return {reinterpret_cast<cdplayer::ReadCueSheetEntry*>(entry), {}};
}

}  // namespace

cdplayer::SheetDisc ReadCueSheetThroughModule(const std::string& sheet) {
    static const Reader reader = LoadReader();
    if (!reader.entry)
        throw DriveError(DriveFault::Failed, "The cue sheet " + QuotedName(sheet) +
                                                 " cannot be read: " + reader.problem);
    cdplayer::SheetDisc disc;
    std::string error;
    if (!reader.entry(sheet.c_str(), &disc, &error)) throw DriveError(DriveFault::Failed, error);
    return disc;
}

}  // namespace platform
