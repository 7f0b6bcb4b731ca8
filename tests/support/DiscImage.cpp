/*
 * Writes small disc images for tests: a cue sheet next to raw sectors or sound files, in an image
 * folder under the test's home. Running totals of sectors or samples go from track to track, so
 * disc positions continue across track and file joins. Counting samples carry their own disc
 * position: Counting encodes it and CountingPlace decodes it, so the two must change together.
 * CountingBytes yields the same samples as bytes, for comparison with what was played.
 */
#include "support/DiscImage.h"

#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "support/TempHome.h"

namespace testing_support {
namespace {

// Splits frames into minutes, seconds and frames, at 75 frames a second and 4500 a minute: 4653
// gives 01:02:03.
std::string CueTime(int frames) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", frames / 4500, frames / 75 % 60,
                  frames % 75);
    return text;
}

// Puts the low 14 bits of the position in the left channel and the rest in the right, each plus
// one so that neither is zero. Sample 20000 becomes left 3617 and right 2.
std::pair<std::int16_t, std::int16_t> Counting(long discSample) {
    return {static_cast<std::int16_t>((discSample & 0x3FFF) + 1),
            static_cast<std::int16_t>((discSample >> 14) + 1)};
}

// The tone runs on the sample's place in its track, so each track's sine starts at phase zero;
// counting uses the place on the disc.
std::pair<std::int16_t, std::int16_t> Sample(ImageSamples kind, const TrackPlan& track,
                                             long trackSample, long discSample) {
    if (kind == ImageSamples::Counting) return Counting(discSample);
    const double t = static_cast<double>(trackSample) / 44100.0;
    const auto value = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * track.frequency * t));
    return {value, value};
}

// Takes a zero-based index: 0 gives "01", 8 gives "09" and 9 gives "10".
std::string TrackLine(size_t track, bool data) {
    return std::string("  TRACK ") + (track < 9 ? "0" : "") + std::to_string(track + 1) +
           (data ? " MODE1/2352\n" : " AUDIO\n");
}

// Writes 16-bit samples, frames of `channels` each, into a sound file.
void WriteSamples(const std::filesystem::path& path, int format, int sampleRate, int channels,
                  const std::vector<short>& samples) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = format | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // With no handle to ask, sf_strerror(nullptr) tells why the last open failed.
    if (!file)
        throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(nullptr));
    const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / channels;
    const sf_count_t written = sf_writef_short(file, samples.data(), frames);
    // Closed before the check, so a short write doesn't leak the handle when it throws.
    sf_close(file);
    if (written != frames) throw std::runtime_error("cannot write " + path.string());
}

// Writes counting samples [from, to) of the disc into a sound file.
void WriteSound(const std::filesystem::path& path, int format, long from, long to) {
    std::vector<short> samples;
    for (long n = from; n < to; ++n) {
        const auto [left, right] = Counting(n);
        samples.push_back(left);
        samples.push_back(right);
    }
    WriteSamples(path, format, 44100, 2, samples);
}

}  // namespace

std::filesystem::path WriteSheet(const std::vector<TrackPlan>& plan, SheetFiles files,
                                 int extraSamples) {
    const auto folder = TestHome() / "image";
    std::filesystem::create_directories(folder);
    std::ofstream cue(folder / "disc.cue");
    // Counts samples over the whole disc, while frameInFile counts frames within the current file
    // and restarts with each WAVE file.
    long sample = 0;
    long frameInFile = 0;
    if (files == SheetFiles::OneFlac) cue << "FILE \"disc.flac\" WAVE\n";
    for (size_t track = 0; track < plan.size(); ++track) {
        // The extra samples lengthen the sound but not frameInFile, so the sheet's times stay in
        // whole frames. A first track of 10 sectors with 100 extra samples has 5980, and the next
        // WAVE file then starts 100 samples into a frame.
        const long samples =
            static_cast<long>(plan[track].pregapSectors + plan[track].sectors) * kSamplesPerSector +
            (track == 0 ? extraSamples : 0);
        if (files == SheetFiles::WavePerTrack) {
            const std::string name = "track" + std::to_string(track + 1) + ".wav";
            WriteSound(folder / name, SF_FORMAT_WAV, sample, sample + samples);
            cue << "FILE \"" << name << "\" WAVE\n";
            frameInFile = 0;
        }
        cue << TrackLine(track, false);
        if (plan[track].pregapSectors)
            cue << "    INDEX 00 " << CueTime(static_cast<int>(frameInFile)) << "\n";
        cue << "    INDEX 01 " << CueTime(static_cast<int>(frameInFile) + plan[track].pregapSectors)
            << "\n";
        frameInFile += plan[track].pregapSectors + plan[track].sectors;
        sample += samples;
    }
    // Waits until the loop is done, because only then does sample hold the disc's full length.
    if (files == SheetFiles::OneFlac) WriteSound(folder / "disc.flac", SF_FORMAT_FLAC, 0, sample);
    return folder / "disc.cue";
}

void WriteSilentWave(const std::filesystem::path& path, int sampleRate, int channels, long frames) {
    WriteSamples(path, SF_FORMAT_WAV, sampleRate, channels,
                 std::vector<short>(static_cast<std::size_t>(frames * channels), 0));
}

std::vector<std::uint8_t> CountingBytes(long from, long to) {
    std::vector<std::uint8_t> bytes;
    for (long n = from; n < to; ++n) {
        const auto [left, right] = Counting(n);
        for (std::int16_t value : {left, right}) {
            // Low byte first and left before right, the layout that WriteImage writes and
            // CountingPlace reads.
            bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) >> 8));
        }
    }
    return bytes;
}

std::filesystem::path WriteImage(const std::vector<TrackPlan>& plan, ImageSamples samples) {
    const auto folder = TestHome() / "image";
    std::filesystem::create_directories(folder);
    std::ofstream bin(folder / "disc.bin", std::ios::binary);
    std::ofstream cue(folder / "disc.cue");
    cue << "FILE \"disc.bin\" BINARY\n";
    int sector = 0;
    for (size_t track = 0; track < plan.size(); ++track) {
        cue << TrackLine(track, plan[track].data);
        if (plan[track].pregapSectors) cue << "    INDEX 00 " << CueTime(sector) << "\n";
        cue << "    INDEX 01 " << CueTime(sector + plan[track].pregapSectors) << "\n";
        const int sectors = plan[track].pregapSectors + plan[track].sectors;
        for (long sample = 0; sample < sectors * kSamplesPerSector; ++sample) {
            // Sample 5 of a track that begins at sector 2 is disc sample 2 * 588 + 5 = 1181.
            const long discSample = static_cast<long>(sector) * kSamplesPerSector + sample;
            auto [left, right] = Sample(samples, plan[track], sample, discSample);
            // Replaces the samples of a data track. Left lies between 32512 and 32767, where
            // Counting's left never exceeds 16384, and right is negative.
            if (plan[track].data) {
                // Loud noise that no counting sample or silence can be taken for.
                left = static_cast<std::int16_t>(0x7F00 | (discSample * 37 & 0xFF));
                right = static_cast<std::int16_t>(-0x7F00 - (discSample * 11 & 0xFF));
            }
            const char bytes[4] = {static_cast<char>(left & 0xFF), static_cast<char>(left >> 8),
                                   static_cast<char>(right & 0xFF), static_cast<char>(right >> 8)};
            bin.write(bytes, sizeof bytes);
        }
        sector += sectors;
    }
    // Both streams are closed on return, so the files are complete when the caller gets the path.
    return folder / "disc.cue";
}

// A pregap shifts its own track's start as well as all later ones. Tracks of 40, 75, 60 and 45
// sectors without pregaps start at 0, 40, 115 and 175.
std::vector<int> TrackStarts(const std::vector<TrackPlan>& plan) {
    std::vector<int> starts;
    int sector = 0;
    for (const TrackPlan& track : plan) {
        starts.push_back(sector + track.pregapSectors);
        sector += track.pregapSectors + track.sectors;
    }
    return starts;
}

// Needs four readable bytes. Undoes Counting: left 3617 and right 2 give 3616 | 1 << 14, which is
// 20000.
long CountingPlace(const std::uint8_t* bytes) {
    const long left = bytes[0] | bytes[1] << 8;
    const long right = bytes[2] | bytes[3] << 8;
    if (left == 0 && right == 0) return -1;
    return (left - 1) | (right - 1) << 14;
}

}  // namespace testing_support
