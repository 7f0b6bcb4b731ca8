#include "cdplayer/sheet/CueSheet.h"

#include <libcue.h>
#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <memory>

#include "cdplayer/link/SourceFile.h"
#include "cdplayer/sheet/QuietCueParse.h"
#include "cdplayer/sheet/SheetFiles.h"
#include "cdplayer/sheet/SheetLayout.h"
#include "cdplayer/sheet/SheetText.h"

namespace cdplayer {
namespace {

SheetError Unreadable(const std::filesystem::path& path, const std::string& why) {
    return SheetError("The file " + Quoted(path) +
                      " that the cue sheet names cannot be read: " + why);
}

SheetFile Measure(const std::filesystem::path& path, const std::string& type) {
    SheetFile file{path, type == "BINARY" || type == "MOTOROLA", type == "MOTOROLA", 0};
    // A FIFO would hold the reading for good, and its size says nothing.
    if (const std::string why = WhyNotRegular(path); !why.empty()) throw Unreadable(path, why);
    std::error_code error;
    file.size = static_cast<long long>(std::filesystem::file_size(path, error));
    if (error) throw Unreadable(path, error.message());
    if (file.raw) return file;
    SF_INFO info{};
    SNDFILE* sound = sf_open(path.c_str(), SFM_READ, &info);
    if (!sound) throw Unreadable(path, sf_strerror(nullptr));
    sf_close(sound);
    if (info.samplerate != 44100 || info.channels != 2)
        throw SheetError("The file " + Quoted(path) + " is not CD audio: it has " +
                         std::to_string(info.channels) + " channels at " +
                         std::to_string(info.samplerate) + " Hz, not 2 at 44100 Hz");
    file.size = info.frames;
    return file;
}

// A sheet is read again only when it has changed: every command opens the drive.
std::shared_ptr<const std::string> ReadText(const std::filesystem::path& sheet) {
    std::shared_ptr<const std::string> text;
    try {
        text = ReadSourceTextOnce(sheet);
    } catch (const SourceFileError& error) {
        throw SheetError(error.what());
    }
    if (!text)
        throw SheetError("The CD drive or disc image " + Quoted(sheet) + " cannot be opened");
    return text;
}

// libcue's faults, said with the sheet's name and the line where we can
// place them: a sheet that gives no tracks is refused, one that does is read
// without what libcue passed over.
void CheckParse(const std::filesystem::path& sheet, const std::string& text,
                const QuietCue& parsed) {
    // A parse result without tracks counts as unread, even when libcue returned a disc and did not
    // complain.
    const bool read = parsed.cd && cd_get_ntrack(parsed.cd.get()) > 0;
    if (read && !parsed.complained) return;
    // A number of 0 means no strange line was found, and the messages below then fall back to a
    // general text.
    const SheetLine strange = FirstStrangeLine(text);
    const std::string line =
        "line " + std::to_string(strange.number) + " is not understood: " + strange.text;
    if (!read)
        throw SheetError("The cue sheet " + Quoted(sheet) +
                         " cannot be read: " + (strange.number > 0 ? line : "it lists no tracks"));
    std::fprintf(stderr, "Spindo: in the cue sheet %s, %s; the rest is read\n",
                 Quoted(sheet).c_str(),
                 strange.number > 0 ? line.c_str() : "a line is not understood");
}

}  // namespace

SheetDisc ReadCueSheet(const std::filesystem::path& sheet) {
    const std::string text = NormaliseSheetText(*ReadText(sheet));
    const SheetText scan = ScanSheetText(text);
    const QuietCue parsed = ParseCueQuietly(text);
    CheckParse(sheet, text, parsed);
    // Borrowed: parsed owns the disc and the tracks and names reached through it, so it has to
    // outlive the loop below.
    const Cd* cd = parsed.cd.get();

    // Made absolute first, because a bare "disc.cue" has an empty parent path.
    const std::filesystem::path folder = std::filesystem::absolute(sheet).parent_path();
    const std::filesystem::path renamed =
        RenamedRip(std::filesystem::absolute(sheet), scan.fileTypes);
    std::vector<SheetFile> files;
    std::map<std::string, size_t> fileIndex;
    const auto fileOf = [&](const std::string& name) {
        // A name seen before returns its old index, so an album file shared by twelve tracks is
        // measured once and gathers all their events in one list.
        if (auto found = fileIndex.find(name); found != fileIndex.end()) return found->second;
        // A file of a type not read from the sheet is taken as sound: libsndfile
        // refuses what is not, where raw bytes would be heard as noise.
        const auto type = scan.fileTypes.find(name);
        // When renamed is set, it stands in for whatever file name the sheet gives.
        files.push_back(Measure(renamed.empty() ? FindSheetFile(folder, name) : renamed,
                                type == scan.fileTypes.end() ? "WAVE" : type->second));
        fileIndex.emplace(name, files.size() - 1);
        return files.size() - 1;
    };

    std::vector<TrackInfo> tracks;
    std::vector<std::vector<Event>> events;
    const int count = cd_get_ntrack(cd);
    // libcue counts tracks from 1 and the scanned numbers from 0. In a sheet that starts at track
    // 5, i = 3 takes trackNumbers[2], which is 7; without a scanned number, i itself is used.
    for (int i = 1; i <= count; ++i) {
        const Track* track = cd_get_track(cd, i);
        const char* name = track_get_filename(track);
        if (!name)
            throw SheetError("The cue sheet " + Quoted(sheet) + " names no file for a track");
        TrackInfo info;
        info.table.number = scan.trackNumbers.size() >= static_cast<size_t>(i)
                                ? scan.trackNumbers[static_cast<size_t>(i) - 1]
                                : i;
        if (const auto text = scan.cdText.find(info.table.number); text != scan.cdText.end()) {
            info.table.title = text->second.title;
            info.table.performer = text->second.performer;
        }
        info.mode = track_get_mode(track);
        info.table.audio = info.mode == MODE_AUDIO;
        // Marks the start as not yet known; the loop after LayOutSheet fills in what is still
        // negative.
        info.table.dataStart = -1;
        info.file1 = fileOf(name);
        info.file0 = info.file1;
        // Here INDEX 00 lies in the file of the track before, so its event has to go into that
        // file's list while INDEX 01 stays in this one. The first track has no file before it.
        if (!tracks.empty() && scan.pregapInFileBefore.count(info.table.number))
            info.file0 = tracks.back().file1;
        info.index0 = track_get_index(track, 0);
        info.index1 = track_get_index(track, 1);
        const size_t t = tracks.size();
        tracks.push_back(info);
        // fileOf may just have added a file, and events needs a list for it before anything is
        // pushed.
        events.resize(files.size());
        if (info.index0 >= 0) events[info.file0].push_back({info.index0, Event::Index0, t, 0});
        const long long pregap = track_get_zero_pre(track);
        // PREGAP silence is used only when the track has no INDEX 00. It shares its position with
        // INDEX 01 and is pushed before it.
        if (info.index0 < 0 && pregap > 0 && info.index1 >= 0)
            events[info.file1].push_back({info.index1, Event::PreGap, t, pregap});
        if (info.index1 >= 0) events[info.file1].push_back({info.index1, Event::Index1, t, 0});
        const long long postgap = track_get_zero_post(track);
        if (postgap > 0) {
            const long long length = track_get_length(track);
            // The gap follows the track's last frame: start 1000 and length 500 put it at 1500.
            // Without a known length, kFileEnd stands for the end of the file.
            const long long end = length > 0 ? track_get_start(track) + length : kFileEnd;
            events[info.file1].push_back({end, Event::PostGap, t, postgap});
        }
    }
    // A missing INDEX 01 does not throw; the first one found is handed to LayOutSheet as text.
    std::string problem;
    for (const TrackInfo& track : tracks)
        if (track.index1 < 0 && problem.empty())
            problem = "track " + std::to_string(track.table.number) + " has no INDEX 01";
    // Events refer to files and tracks by position, so neither list may be reordered before this
    // call. files is moved from and not usable afterwards.
    SheetDisc disc = LayOutSheet(std::move(files), tracks, events, problem);
    // An audio track's dataStart is set to its start in any case, a data track's only when the
    // layout left it negative.
    for (SheetTrack& track : disc.tracks)
        if (track.audio || track.dataStart < 0) track.dataStart = track.start;
    // Number 0 holds the album's own CD-Text.
    if (const auto album = scan.cdText.find(0); album != scan.cdText.end()) {
        disc.title = album->second.title;
        disc.performer = album->second.performer;
    }
    return disc;
}

}  // namespace cdplayer
