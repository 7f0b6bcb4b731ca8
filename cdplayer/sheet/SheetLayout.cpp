#include "cdplayer/sheet/SheetLayout.h"

#include <algorithm>

namespace cdplayer {
namespace {

constexpr int kRawFrameBytes = 2352;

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
    // How many disc samples the file holds from frame `from` to frame `to`:
    // a frame of any sector size is one frame of the disc.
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
            // A raw file's frame count follows from its tracks' sector sizes,
            // as far as its bytes reach.
            long long left = file.size;
            long long at = 0;
            int size = sectorBytes_;
            for (const Event& event : events) {
                if (event.kind != Event::Index0 && event.kind != Event::Index1) continue;
                const long long bytes = (event.position - at) * size;
                if (bytes > left) break;
                left -= bytes;
                at = event.position;
                size = SectorBytes(tracks_[event.track].mode);
            }
            rawFrames_ = at + left / size;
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
        // A sound file's last frame may be short: the next file follows at once.
        EmitFile(file, frames);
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

}  // namespace

SheetDisc LayOutSheet(std::vector<SheetFile> files, std::vector<TrackInfo> tracks,
                      const std::vector<std::vector<Event>>& events, const std::string& problem) {
    Layout layout(std::move(files), std::move(tracks));
    if (!problem.empty()) layout.Problem(problem);
    return layout.Build(events);
}

}  // namespace cdplayer
