#include "platform/drives/CueSheetDrive.h"

#include "platform/drives/CueSheetModule.h"
#include "platform/text/TextEncoding.h"

namespace platform {
namespace {

// The phrase passed in is completed by " a disc image", so it has to end where that fits, as
// "seeking in" does.
DriveError NoPlayer(const char* what) {
    return DriveError(DriveFault::Unsupported, std::string(what) + " a disc image");
}

// Sheets are written in UTF-8 by today's tools and in Latin-1 by older ones;
// text that is not UTF-8 is taken as Latin-1.
std::string Utf8Of(const std::string& text) {
    if (IsValidUtf8(text)) return text;
    std::string utf8;
    for (unsigned char c : text) {
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else {
            // Latin-1 codes are also the Unicode code points, and those from 0x80 to 0xFF take two
            // bytes in UTF-8: 0xE9 becomes 0xC3 0xA9.
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

CdTextEntry EntryOf(const std::string& title, const std::string& performer) {
    return {Utf8Of(title), Utf8Of(performer)};
}

DiscText TextOf(const cdplayer::SheetDisc& disc) {
    DiscText text;
    text.album = EntryOf(disc.title, disc.performer);
    for (const cdplayer::SheetTrack& track : disc.tracks) {
        const CdTextEntry entry = EntryOf(track.title, track.performer);
        if (entry != CdTextEntry{}) text.tracks[track.number] = entry;
    }
    return text;
}

DiscToc TableOf(const cdplayer::SheetDisc& disc) {
    if (!disc.tableProblem.empty())
        throw DriveError(DriveFault::BadTable,
                         "The disc's track table is impossible: " + disc.tableProblem);
    DiscToc toc;
    toc.firstTrack = disc.tracks.front().number;
    toc.leadOut = disc.leadOut;
    for (const cdplayer::SheetTrack& track : disc.tracks) {
        // DiscToc finds a track by its distance from firstTrack, so the numbers must run without
        // gaps. With tracks 1 and 2 stored the next must be 3, and a 4 is refused as not following
        // track 2.
        if (track.number != toc.firstTrack + static_cast<int>(toc.trackStarts.size()))
            throw DriveError(DriveFault::BadTable, "The disc's track table is impossible: track " +
                                                       std::to_string(track.number) +
                                                       " does not follow track " +
                                                       std::to_string(toc.LastTrack()));
        toc.trackStarts.push_back(track.start);
        // IsAudio takes a track's absence from this map to mean audio, so only data tracks are
        // entered.
        if (!track.audio) toc.dataTracks[track.number] = track.dataStart;
    }
    CheckTrackTable(toc);
    return toc;
}

class CueSheetDrive : public CdDrive {
public:
    explicit CueSheetDrive(const cdplayer::SheetDisc& disc) : text_(TextOf(disc)) {
        try {
            toc_ = TableOf(disc);
        } catch (const DriveError& error) {
            // An empty problem_ is the sign that toc_ is valid. text_ was set before the table was
            // tried, so it survives this failure.
            problem_ = error.what();
        }
    }

    bool CanEject() override { return false; }
    DiscToc ReadToc() override {
        if (!problem_.empty()) throw DriveError(DriveFault::BadTable, problem_);
        return toc_;
    }
    DiscText ReadCdText() override { return text_; }
    DriveState ReadState() override { throw NoPlayer("there is no play state in"); }
    void Play(int, int) override { throw NoPlayer("playing"); }
    void Seek(int) override { throw NoPlayer("seeking in"); }
    void Stop() override { throw NoPlayer("stopping"); }
    void Pause() override { throw NoPlayer("pausing"); }
    void Resume() override { throw NoPlayer("resuming"); }
    void Eject() override { throw NoPlayer("ejecting"); }
    void CloseDoor() override { throw NoPlayer("there is no door on"); }

private:
    DiscText text_;
    DiscToc toc_;
    std::string problem_;
};

}  // namespace

std::unique_ptr<CdDrive> OpenCueSheetDrive(const std::string& sheet) {
    return std::make_unique<CueSheetDrive>(ReadCueSheetThroughModule(sheet));
}

}  // namespace platform
