#include "platform/drives/CueSheetDrive.h"

#include "cdplayer/sheet/CueSheet.h"

namespace platform {
namespace {

DriveError NoPlayer(const char* what) {
    return DriveError(DriveFault::Unsupported, std::string(what) + " a disc image");
}

DiscToc TableOf(const cdplayer::SheetDisc& disc) {
    if (!disc.tableProblem.empty())
        throw DriveError(DriveFault::BadTable,
                         "The disc's track table is impossible: " + disc.tableProblem);
    DiscToc toc;
    toc.firstTrack = disc.tracks.front().number;
    toc.leadOut = disc.leadOut;
    for (const cdplayer::SheetTrack& track : disc.tracks) {
        if (track.number != toc.firstTrack + static_cast<int>(toc.trackStarts.size()))
            throw DriveError(DriveFault::BadTable, "The disc's track table is impossible: track " +
                                                       std::to_string(track.number) +
                                                       " does not follow track " +
                                                       std::to_string(toc.LastTrack()));
        toc.trackStarts.push_back(track.start);
        if (!track.audio) toc.dataTracks[track.number] = track.dataStart;
    }
    CheckTrackTable(toc);
    return toc;
}

class CueSheetDrive : public CdDrive {
public:
    explicit CueSheetDrive(const cdplayer::SheetDisc& disc) {
        try {
            toc_ = TableOf(disc);
        } catch (const DriveError& error) {
            problem_ = error.what();
        }
    }

    bool CanEject() override { return false; }
    DiscToc ReadToc() override {
        if (!problem_.empty()) throw DriveError(DriveFault::BadTable, problem_);
        return toc_;
    }
    DriveState ReadState() override { throw NoPlayer("there is no play state in"); }
    void Play(int, int) override { throw NoPlayer("playing"); }
    void Seek(int) override { throw NoPlayer("seeking in"); }
    void Stop() override { throw NoPlayer("stopping"); }
    void Pause() override { throw NoPlayer("pausing"); }
    void Resume() override { throw NoPlayer("resuming"); }
    void Eject() override { throw NoPlayer("ejecting"); }
    void CloseDoor() override { throw NoPlayer("there is no door on"); }

private:
    DiscToc toc_;
    std::string problem_;
};

}  // namespace

std::unique_ptr<CdDrive> OpenCueSheetDrive(const std::string& sheet) {
    try {
        return std::make_unique<CueSheetDrive>(cdplayer::ReadCueSheet(sheet));
    } catch (const cdplayer::SheetError& error) {
        throw DriveError(DriveFault::Failed, error.what());
    }
}

}  // namespace platform
