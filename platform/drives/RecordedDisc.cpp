#include "platform/drives/RecordedDisc.h"

#include <fstream>
#include <sstream>

#include "cdplayer/link/PlayerFolder.h"
#include "platform/registry/AtomicFile.h"
#include "platform/text/TextEncoding.h"

namespace platform {
namespace {

// The table as one line: first track, starts, lead-out and data tracks.
std::string KeyOf(const DiscToc& toc) {
    std::ostringstream key;
    key << toc.firstTrack << ':';
    for (int start : toc.trackStarts) key << start << ',';
    key << ':' << toc.leadOut << ':';
    for (const auto& [track, data] : toc.dataTracks) key << track << '@' << data << ',';
    return key.str();
}

}  // namespace

RecordedDisc::RecordedDisc(const std::string& source) {
    try {
        record_ = cdplayer::PlayerPathsFor(cdplayer::PlayerFolder(), source).record;
    } catch (const cdplayer::PlayerFolderError& error) {
        throw DriveError(DriveFault::Failed, error.what());
    }
    disc_ = record_;
    disc_ += ".disc";
}

bool RecordedDisc::Holds(const DiscToc& toc) const {
    std::ifstream file(disc_);
    std::string key;
    return std::getline(file, key) && key == KeyOf(toc);
}

void RecordedDisc::FileUnder(const DiscToc& toc) const {
    if (Holds(toc)) return;
    // Through a temporary file of this call's own: two programs that play the
    // same drive at once both file the record, and neither may take the
    // other's file away before its rename.
    if (const std::error_code error = ReplaceFileAtomically(disc_, KeyOf(toc) + '\n'))
        throw DriveError(DriveFault::Failed, "The drive's record " + QuotedName(disc_.string()) +
                                                 " cannot be written: " + error.message());
}

void RecordedDisc::Forget() const {
    std::error_code ignored;
    std::filesystem::remove(record_, ignored);
    std::filesystem::remove(disc_, ignored);
}

}  // namespace platform
