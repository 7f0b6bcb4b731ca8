#include "platform/drives/RecordedDisc.h"

#include <fstream>
#include <sstream>

#include "cdplayer/link/PlayerFolder.h"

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
    std::filesystem::path writing = disc_;
    writing += ".new";
    {
        std::ofstream file(writing, std::ios::trunc);
        file << KeyOf(toc) << '\n';
        if (!file.flush())
            throw DriveError(DriveFault::Failed,
                             "The drive's record \"" + disc_.string() + "\" cannot be written");
    }
    std::error_code error;
    std::filesystem::rename(writing, disc_, error);
    if (error)
        throw DriveError(DriveFault::Failed,
                         "The drive's record \"" + disc_.string() + "\" cannot be written");
}

void RecordedDisc::Forget() const {
    std::error_code ignored;
    std::filesystem::remove(record_, ignored);
    std::filesystem::remove(disc_, ignored);
}

}  // namespace platform
