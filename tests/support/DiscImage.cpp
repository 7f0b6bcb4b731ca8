#include "support/DiscImage.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "support/TempHome.h"

namespace testing_support {
namespace {

std::string CueTime(int frames) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", frames / 4500, frames / 75 % 60,
                  frames % 75);
    return text;
}

std::pair<std::int16_t, std::int16_t> Sample(ImageSamples kind, const TrackPlan& track,
                                             long trackSample, long discSample) {
    if (kind == ImageSamples::Counting)
        return {static_cast<std::int16_t>((discSample & 0x3FFF) + 1),
                static_cast<std::int16_t>((discSample >> 14) + 1)};
    const double t = static_cast<double>(trackSample) / 44100.0;
    const auto value = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * track.frequency * t));
    return {value, value};
}

}  // namespace

std::filesystem::path WriteImage(const std::vector<TrackPlan>& plan, ImageSamples samples) {
    const auto folder = TestHome() / "image";
    std::filesystem::create_directories(folder);
    std::ofstream bin(folder / "disc.bin", std::ios::binary);
    std::ofstream cue(folder / "disc.cue");
    cue << "FILE \"disc.bin\" BINARY\n";
    int sector = 0;
    for (size_t track = 0; track < plan.size(); ++track) {
        cue << "  TRACK " << (track < 9 ? "0" : "") << track + 1 << " AUDIO\n";
        if (plan[track].pregapSectors) cue << "    INDEX 00 " << CueTime(sector) << "\n";
        cue << "    INDEX 01 " << CueTime(sector + plan[track].pregapSectors) << "\n";
        const int sectors = plan[track].pregapSectors + plan[track].sectors;
        for (long sample = 0; sample < sectors * kSamplesPerSector; ++sample) {
            const long discSample = static_cast<long>(sector) * kSamplesPerSector + sample;
            const auto [left, right] = Sample(samples, plan[track], sample, discSample);
            const char bytes[4] = {static_cast<char>(left & 0xFF), static_cast<char>(left >> 8),
                                   static_cast<char>(right & 0xFF), static_cast<char>(right >> 8)};
            bin.write(bytes, sizeof bytes);
        }
        sector += sectors;
    }
    return folder / "disc.cue";
}

std::vector<int> TrackStarts(const std::vector<TrackPlan>& plan) {
    std::vector<int> starts;
    int sector = 0;
    for (const TrackPlan& track : plan) {
        starts.push_back(sector + track.pregapSectors);
        sector += track.pregapSectors + track.sectors;
    }
    return starts;
}

long CountingPlace(const std::uint8_t* bytes) {
    const long left = bytes[0] | bytes[1] << 8;
    const long right = bytes[2] | bytes[3] << 8;
    if (left == 0 && right == 0) return -1;
    return (left - 1) | (right - 1) << 14;
}

}  // namespace testing_support
