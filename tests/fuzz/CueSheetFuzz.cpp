// libFuzzer target for cue sheets that name their own files: the sheet is
// normalised, scanned and parsed by libcue, and its files (a.wav, a WAVE
// file, and album.bin, a raw BINARY one, of a second each, in the sheet's
// folder) laid out as a disc. Any sheet is refused with SheetError or read to
// a disc whose pieces follow one another from its start to its lead-out, with
// its tracks on it.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cdplayer/sheet/CueSheet.h"

namespace {

constexpr int kSecondFrames = 75;
constexpr int kSecondBytes = kSecondFrames * cdplayer::kSamplesPerFrame * 4;

void Put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(char(value >> (8 * i)));
}

// A second of silence as 16-bit stereo WAVE at 44100 Hz.
void WriteWave(const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    Put(out, 36 + kSecondBytes, 4);
    out << "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 2, 2);  // channels
    Put(out, 44100, 4);
    Put(out, 44100 * 4, 4);
    Put(out, 4, 2);  // bytes a sample frame
    Put(out, 16, 2);
    out << "data";
    Put(out, kSecondBytes, 4);
    out << std::string(kSecondBytes, '\0');
}

// The sheet's folder with its two files, removed when the run ends.
struct SheetFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("spindo-cue-fuzz-" + std::to_string(getpid()));
    SheetFolder() {
        std::filesystem::create_directories(path);
        WriteWave(path / "a.wav");
        std::ofstream(path / "album.bin", std::ios::binary) << std::string(kSecondBytes, '\0');
    }
    ~SheetFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// The sheet's bytes in its file, with a modification time of its own, so
// that the reader, which reads a file again only when it changed, sees each.
std::filesystem::path WriteSheet(const std::uint8_t* data, std::size_t size) {
    static const SheetFolder folder;
    static const std::filesystem::path sheet = folder.path / "sheet.cue";
    static long long version = 0;
    std::ofstream(sheet, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    ++version;
    const timespec times[2] = {{version, 0}, {version, 0}};
    if (utimensat(AT_FDCWD, sheet.c_str(), times, 0) != 0) std::abort();
    return sheet;
}

void CheckDisc(const cdplayer::SheetDisc& disc) {
    long long next = 0;
    for (const cdplayer::SheetPiece& piece : disc.pieces) {
        if (piece.discSample != next || piece.samples <= 0) std::abort();
        next += piece.samples;
    }
    const long long leadOutSample = (long long)disc.leadOut * cdplayer::kSamplesPerFrame;
    if (next > leadOutSample || leadOutSample - next >= cdplayer::kSamplesPerFrame) std::abort();
    if (!disc.tableProblem.empty()) return;
    for (const cdplayer::SheetTrack& track : disc.tracks)
        if (track.start < 0 || track.start > disc.leadOut) std::abort();
}

}  // namespace

// libcue drops what it built of a sheet whose lines it passes over. Its own
// functions are stripped of their names but for its entry points, so the
// leaks are told by cue_parse_string on their stacks, which malloc's stack
// walk must then follow through libcue's frames (built without frame pointers).
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:cue_parse_string\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path sheet = WriteSheet(data, size);
    try {
        CheckDisc(cdplayer::ReadCueSheet(sheet));
    } catch (const cdplayer::SheetError&) {
    }
    return 0;
}
