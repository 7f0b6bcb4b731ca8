/*
 * Serves any range of disc samples as bytes by walking the disc's pieces in order. Read cuts the
 * request at piece boundaries, ReadPiece fills each part with zeros, raw bytes or decoded sound,
 * and FileFor opens a file on first use and keeps it by path. Sound files also keep their read
 * position between calls, and nothing here locks, so calls on one object must not overlap.
 */
#include "cdplayer/sheet/SheetSamples.h"

#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace cdplayer {

constexpr int kSampleBytes = 4;

// Holds a libsndfile handle for a sound file or a descriptor for a raw one, and closes whichever
// was opened.
struct SheetSamples::OpenFile {
    ~OpenFile() {
        if (sound) sf_close(sound);
        if (fd >= 0) close(fd);
    }
    SNDFILE* sound = nullptr;
    int fd = -1;
    long long next = -1;  // sound files: the sample the next read gives, as far as known
};

SheetSamples::SheetSamples(SheetDisc disc) : disc_(std::move(disc)) {}

// Defined here because deleting the map's OpenFile objects needs the complete type, which the
// header only declares.
SheetSamples::~SheetSamples() = default;

SheetSamples::OpenFile* SheetSamples::FileFor(const SheetPiece& piece) {
    // A failed open leaves this entry empty, so the next request tries again.
    auto& file = files_[piece.file];
    if (file) return file.get();
    auto opened = std::make_unique<OpenFile>();
    if (piece.kind == SheetPiece::Kind::Sound) {
        SF_INFO info{};
        opened->sound = sf_open(piece.file.c_str(), SFM_READ, &info);
        if (!opened->sound) return nullptr;
        opened->next = 0;
    } else {
        // ReadPiece answers Silence before asking for a file, so only Raw pieces come this way.
        opened->fd = open(piece.file.c_str(), O_RDONLY | O_CLOEXEC);
        if (opened->fd < 0) return nullptr;
    }
    file = std::move(opened);
    return file.get();
}

bool SheetSamples::ReadPiece(const SheetPiece& piece, long long offset, long long samples,
                             std::uint8_t* out) {
    const size_t bytes = static_cast<size_t>(samples) * kSampleBytes;
    // Data tracks of raw files land here as well, since the layout marks them as Silence.
    if (piece.kind == SheetPiece::Kind::Silence) {
        std::memset(out, 0, bytes);
        return true;
    }
    OpenFile* file = FileFor(piece);
    if (!file) return false;
    if (piece.kind == SheetPiece::Kind::Raw) {
        // Raw pieces are audio, four bytes a sample: fileByte 2352 and offset 10 give byte 2392.
        const off_t at = static_cast<off_t>(piece.fileByte + offset * kSampleBytes);
        const ssize_t got = pread(file->fd, out, bytes, at);
        if (got < 0) return false;
        // A file cut short ends in silence, as the sheet's own length says.
        std::memset(out + got, 0, bytes - static_cast<size_t>(got));
        if (piece.bigEndian)
            for (size_t i = 0; i + 1 < bytes; i += 2) std::swap(out[i], out[i + 1]);
        return true;
    }
    const long long at = piece.fileSample + offset;
    // Reads that follow on from each other skip the seek.
    if (file->next != at) {
        if (sf_seek(file->sound, at, SEEK_SET) < 0) return false;
        file->next = at;
    }
    // libsndfile counts a left and right pair as one frame, so a two-channel file needs two shorts
    // for each.
    std::vector<short> read(static_cast<size_t>(samples) * 2);
    const sf_count_t got = sf_readf_short(file->sound, read.data(), samples);
    if (got < 0) return false;
    // Advances by what was really read, so after a short read the next request seeks again.
    file->next += got;
    std::fill(read.begin() + got * 2, read.end(), 0);
    for (size_t i = 0; i < read.size(); ++i) {
        // Splitting by value puts the low byte first on any host: -2 is 0xFFFE and is written as
        // FE, FF.
        const auto value = static_cast<std::uint16_t>(read[i]);
        out[2 * i] = static_cast<std::uint8_t>(value & 0xFF);
        out[2 * i + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    return true;
}

// When this returns false, the start of `out` may already be filled.
bool SheetSamples::Read(long long from, long long samples, std::uint8_t* out) {
    const auto& pieces = disc_.pieces;
    // The last piece that starts at or before `from`.
    auto piece = std::upper_bound(
        pieces.begin(), pieces.end(), from,
        [](long long sample, const SheetPiece& p) { return sample < p.discSample; });
    // The search stops at the first piece after `from`. With pieces at 0, 100 and 200 and `from`
    // 150 it stops at 200, and one step back gives 100.
    if (piece != pieces.begin()) --piece;
    while (samples > 0) {
        if (piece == pieces.end() || from < piece->discSample) {
            // Past the last sample (or before the first): silence.
            const long long gap =
                piece == pieces.end() ? samples : std::min(samples, piece->discSample - from);
            std::memset(out, 0, static_cast<size_t>(gap) * kSampleBytes);
            out += gap * kSampleBytes;
            from += gap;
            samples -= gap;
            continue;
        }
        const long long offset = from - piece->discSample;
        // If that piece holds 100 samples and 80 are wanted, offset 50 leaves 50 to take here and
        // 30 for the next piece.
        const long long take = std::min(samples, piece->samples - offset);
        // Nothing is left to take when `from` lies past the end of the last piece; the loop then
        // moves on and fills with silence.
        if (take > 0) {
            if (!ReadPiece(*piece, offset, take, out)) return false;
            out += take * kSampleBytes;
            from += take;
            samples -= take;
        }
        ++piece;
    }
    return true;
}

}  // namespace cdplayer
