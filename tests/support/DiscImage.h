#pragma once
// BIN/CUE disc images that tests write under their HOME: one BINARY file of
// 2352-byte audio sectors and a cue sheet describing its tracks.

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
};

enum class ImageSamples {
    Tone,      // each track a sine at its plan's frequency
    Counting,  // each stereo sample tells its place on the disc and is never silent
};

// Writes image/disc.bin and image/disc.cue under the test's HOME; returns the cue's path.
std::filesystem::path WriteImage(const std::vector<TrackPlan>& plan,
                                 ImageSamples samples = ImageSamples::Tone);

// The first frame of each track (its INDEX 01), as a drive counts them.
std::vector<int> TrackStarts(const std::vector<TrackPlan>& plan);

// The place on the disc, in samples, of a sample of an ImageSamples::Counting
// image given as its four bytes; -1 for silence.
long CountingPlace(const std::uint8_t* bytes);

}  // namespace testing_support
