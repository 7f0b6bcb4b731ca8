#pragma once
// Disc images that tests write under their HOME: a cue sheet with one BINARY
// file of 2352-byte sectors, or with sound files of its own (a WAVE file per
// track, one FLAC file for the disc), written with libsndfile.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

constexpr int kSectorBytes = 2352;
constexpr int kSamplesPerSector = kSectorBytes / 4;  // 16-bit stereo

struct TrackPlan {
    int pregapSectors;  // INDEX 00 .. INDEX 01
    int sectors;        // from INDEX 01 on
    double frequency;   // of the tone that fills it
    bool data = false;  // a MODE1/2352 data track: sectors of loud noise, never to be heard
};

enum class ImageSamples {
    Tone,      // each track a sine at its plan's frequency
    Counting,  // each stereo sample tells its place on the disc and is never silent
};

// Writes image/disc.bin and image/disc.cue under the test's HOME; returns the cue's path.
std::filesystem::path WriteImage(const std::vector<TrackPlan>& plan,
                                 ImageSamples samples = ImageSamples::Tone);

enum class SheetFiles {
    WavePerTrack,  // one WAVE file per track, each with its pregap at its start
    OneFlac,       // one FLAC file for the whole disc
};

// Writes an audio-only disc under the test's HOME with counting samples:
// image/disc.cue and its files. `extraSamples` are added at the end of the
// first file, so that the files' joins fall inside frames. Returns the
// sheet's path.
std::filesystem::path WriteSheet(const std::vector<TrackPlan>& plan, SheetFiles files,
                                 int extraSamples = 0);

// Writes a 16-bit WAVE file of silence in any sample layout, such as sound
// that is not CD audio.
void WriteSilentWave(const std::filesystem::path& path, int sampleRate, int channels, long frames);

// The bytes of the counting samples from disc sample `from` up to `to`.
std::vector<std::uint8_t> CountingBytes(long from, long to);

// The first frame of each track (its INDEX 01), as a drive counts them.
std::vector<int> TrackStarts(const std::vector<TrackPlan>& plan);

// The place on the disc, in samples, of a sample of an ImageSamples::Counting
// image given as its four bytes; -1 for silence.
long CountingPlace(const std::uint8_t* bytes);

}  // namespace testing_support
