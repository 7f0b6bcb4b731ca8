#include "cdplayer/sheet/CueSheet.h"

#include <libcue.h>
#include <sndfile.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "cdplayer/sheet/SheetText.h"

namespace cdplayer {
namespace {

constexpr int kRawFrameBytes = 2352;
constexpr long long kFileEnd = LLONG_MAX;

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

int SectorBytes(TrackMode mode) {
    switch (mode) {
        case MODE_MODE1:
        case MODE_MODE2_FORM1:
            return 2048;
        case MODE_MODE2:
            return 2336;
        case MODE_MODE2_FORM2:
            return 2324;
        case MODE_MODE2_FORM_MIX:
            return 2332;
        default:
            return kRawFrameBytes;
    }
}

// One file the sheet names and how long it is.
struct SheetFile {
    std::filesystem::path path;
    bool raw = false;  // BINARY or MOTOROLA sectors, not a sound file
    bool bigEndian = false;
    long long size = 0;  // bytes (raw) or stereo samples (sound)
};

SheetError Unreadable(const std::filesystem::path& path, const std::string& why) {
    return SheetError("The file " + Quoted(path) +
                      " that the cue sheet names cannot be read: " + why);
}

SheetFile Measure(const std::filesystem::path& path, const std::string& type) {
    SheetFile file{path, type == "BINARY" || type == "MOTOROLA", type == "MOTOROLA", 0};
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

// A point of a file where something happens to the disc, in the order a disc
// meets them at the same place: a track's end, its INDEX 00, its silent
// pregap, its INDEX 01.
struct Event {
    enum Kind { PostGap, Index0, PreGap, Index1 };
    long long position;  // frames into the file; kFileEnd for its end
    Kind kind;
    size_t track;      // index into the sheet's tracks
    long long frames;  // PostGap and PreGap: the silence
};

struct TrackInfo {
    SheetTrack table;
    TrackMode mode = MODE_AUDIO;
    size_t file0 = 0;  // the file of INDEX 00
    size_t file1 = 0;  // the file of INDEX 01
    long long index0 = -1;
    long long index1 = -1;
};

// Lays out the files' samples on the disc and places the tracks.
class Layout {
public:
    Layout(std::vector<SheetFile> files, std::vector<TrackInfo> tracks)
        : files_(std::move(files)), tracks_(std::move(tracks)) {}

    SheetDisc Build(const std::vector<std::vector<Event>>& events) {
        for (size_t f = 0; f < files_.size(); ++f) PlaceFile(f, events[f]);
        disc_.leadOut = static_cast<int>((cursor_ + kSamplesPerFrame - 1) / kSamplesPerFrame);
        for (const TrackInfo& track : tracks_) disc_.tracks.push_back(track.table);
        return std::move(disc_);
    }

    void Problem(const std::string& text) {
        if (disc_.tableProblem.empty()) disc_.tableProblem = text;
    }

private:
    // How many samples the file holds from `from` (frames) to `to`, and the
    // byte of `from` for raw files; sector sizes change with the tracks.
    long long Samples(const SheetFile& file, long long from, long long to) const {
        if (!file.raw) return std::min(to * kSamplesPerFrame, file.size) - from * kSamplesPerFrame;
        return (to - from) * kSamplesPerFrame;
    }

    long long FileFrames(const SheetFile& file) const {
        if (!file.raw) return (file.size + kSamplesPerFrame - 1) / kSamplesPerFrame;
        return rawFrames_;
    }

    void Emit(SheetPiece piece) {
        if (piece.samples <= 0) return;
        piece.discSample = cursor_;
        cursor_ += piece.samples;
        disc_.pieces.push_back(std::move(piece));
    }

    void EmitSilence(long long frames) {
        Emit({SheetPiece::Kind::Silence, 0, frames * kSamplesPerFrame, {}, 0, 0, false});
    }

    // The file's samples from the file position so far up to `to` (frames).
    void EmitFile(const SheetFile& file, long long to) {
        if (to <= position_) return;
        SheetPiece piece;
        piece.file = file.path;
        piece.bigEndian = file.bigEndian;
        piece.samples = Samples(file, position_, to);
        if (!file.raw) {
            piece.kind = SheetPiece::Kind::Sound;
            piece.fileSample = position_ * kSamplesPerFrame;
        } else {
            piece.kind = audio_ ? SheetPiece::Kind::Raw : SheetPiece::Kind::Silence;
            piece.fileByte = byte_;
            byte_ += (to - position_) * sectorBytes_;
        }
        Emit(std::move(piece));
        position_ = to;
    }

    int DiscFrame() const { return static_cast<int>(cursor_ / kSamplesPerFrame); }

    // What precedes the file's first index is taken as part of that index's track.
    void StartFile(size_t f, const std::vector<Event>& events) {
        position_ = 0;
        byte_ = 0;
        Become(events.empty() ? 0 : events.front().track);
        const SheetFile& file = files_[f];
        if (file.raw) {
            // A raw file's frame count follows from its tracks' sector sizes.
            long long bytes = 0;
            long long at = 0;
            int size = sectorBytes_;
            for (const Event& event : events) {
                if (event.kind != Event::Index0 && event.kind != Event::Index1) continue;
                bytes += (event.position - at) * size;
                at = event.position;
                size = SectorBytes(tracks_[event.track].mode);
            }
            rawFrames_ = at + std::max(0LL, file.size - bytes) / size;
        }
    }

    void Become(size_t track) {
        audio_ = tracks_[track].table.audio;
        sectorBytes_ = SectorBytes(tracks_[track].mode);
    }

    void PlaceFile(size_t f, std::vector<Event> events) {
        std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
            return a.position != b.position ? a.position < b.position : a.kind < b.kind;
        });
        StartFile(f, events);
        const SheetFile& file = files_[f];
        const long long frames = FileFrames(file);
        for (const Event& event : events) {
            const long long at = event.position == kFileEnd ? frames : event.position;
            TrackInfo& track = tracks_[event.track];
            if (at > frames && event.position != kFileEnd)
                Problem("INDEX " + std::string(event.kind == Event::Index0 ? "00" : "01") +
                        " of track " + std::to_string(track.table.number) +
                        " lies past the end of " + Quoted(file.path));
            EmitFile(file, std::min(at, frames));
            switch (event.kind) {
                case Event::PostGap:
                    EmitSilence(event.frames);
                    break;
                case Event::Index0:
                    track.table.dataStart = DiscFrame();
                    Become(event.track);
                    break;
                case Event::PreGap:
                    if (track.index0 < 0) track.table.dataStart = DiscFrame();
                    EmitSilence(event.frames);
                    break;
                case Event::Index1:
                    if (track.index0 < 0 && track.table.dataStart < 0)
                        track.table.dataStart = DiscFrame();
                    track.table.start = DiscFrame();
                    Become(event.track);
                    break;
            }
        }
        EmitFile(file, frames);
        if (file.raw) return;
        // A sound file's last frame may be short; the next file follows at once.
        if (!disc_.pieces.empty() && disc_.pieces.back().kind == SheetPiece::Kind::Sound) {
            const SheetPiece& last = disc_.pieces.back();
            cursor_ = last.discSample + last.samples;
        }
    }

    std::vector<SheetFile> files_;
    std::vector<TrackInfo> tracks_;
    SheetDisc disc_;
    long long cursor_ = 0;    // disc samples laid out so far
    long long position_ = 0;  // frames of the current file laid out so far
    long long byte_ = 0;      // raw files: the byte at position_
    long long rawFrames_ = 0;
    bool audio_ = true;
    int sectorBytes_ = kRawFrameBytes;
};

std::string ReadText(const std::filesystem::path& sheet) {
    std::ifstream in(sheet, std::ios::binary);
    if (!in) throw SheetError("The cue sheet " + Quoted(sheet) + " cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

bool IsCueSheet(const std::string& source) {
    std::string extension = std::filesystem::path(source).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".cue";
}

SheetDisc ReadCueSheet(const std::filesystem::path& sheet) {
    const std::string text = ReadText(sheet);
    const SheetText scan = ScanSheetText(text);
    std::unique_ptr<Cd, decltype(&cd_delete)> cd(cue_parse_string(text.c_str()), &cd_delete);
    if (!cd || cd_get_ntrack(cd.get()) <= 0)
        throw SheetError("The cue sheet " + Quoted(sheet) + " cannot be read: it lists no tracks");

    const std::filesystem::path folder = std::filesystem::absolute(sheet).parent_path();
    std::vector<SheetFile> files;
    std::map<std::string, size_t> fileIndex;
    const auto fileOf = [&](const std::string& name) {
        if (auto found = fileIndex.find(name); found != fileIndex.end()) return found->second;
        const auto type = scan.fileTypes.find(name);
        files.push_back(
            Measure(folder / name, type == scan.fileTypes.end() ? "BINARY" : type->second));
        fileIndex.emplace(name, files.size() - 1);
        return files.size() - 1;
    };

    std::vector<TrackInfo> tracks;
    std::vector<std::vector<Event>> events;
    const int count = cd_get_ntrack(cd.get());
    for (int i = 1; i <= count; ++i) {
        const Track* track = cd_get_track(cd.get(), i);
        const char* name = track_get_filename(track);
        if (!name)
            throw SheetError("The cue sheet " + Quoted(sheet) + " names no file for a track");
        TrackInfo info;
        info.table.number = scan.trackNumbers.size() >= static_cast<size_t>(i)
                                ? scan.trackNumbers[static_cast<size_t>(i) - 1]
                                : i;
        info.mode = track_get_mode(track);
        info.table.audio = info.mode == MODE_AUDIO;
        info.table.dataStart = -1;
        info.file1 = fileOf(name);
        info.file0 = info.file1;
        if (!tracks.empty() && scan.pregapInFileBefore.count(info.table.number))
            info.file0 = tracks.back().file1;
        info.index0 = track_get_index(track, 0);
        info.index1 = track_get_index(track, 1);
        const size_t t = tracks.size();
        tracks.push_back(info);
        events.resize(files.size());
        if (info.index0 >= 0) events[info.file0].push_back({info.index0, Event::Index0, t, 0});
        const long long pregap = track_get_zero_pre(track);
        if (info.index0 < 0 && pregap > 0 && info.index1 >= 0)
            events[info.file1].push_back({info.index1, Event::PreGap, t, pregap});
        if (info.index1 >= 0) events[info.file1].push_back({info.index1, Event::Index1, t, 0});
        const long long postgap = track_get_zero_post(track);
        if (postgap > 0) {
            const long long length = track_get_length(track);
            const long long end = length > 0 ? track_get_start(track) + length : kFileEnd;
            events[info.file1].push_back({end, Event::PostGap, t, postgap});
        }
    }
    Layout layout(std::move(files), tracks);
    for (const TrackInfo& track : tracks)
        if (track.index1 < 0)
            layout.Problem("track " + std::to_string(track.table.number) + " has no INDEX 01");
    SheetDisc disc = layout.Build(events);
    for (SheetTrack& track : disc.tracks)
        if (track.audio || track.dataStart < 0) track.dataStart = track.start;
    return disc;
}

}  // namespace cdplayer
