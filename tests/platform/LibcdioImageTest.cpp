// The libcdio backend on a BIN/CUE image that the test writes, checked against
// what libcdio's own cd-info prints for the same image.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "MciCalls.h"
#include "support/SimulatedDrives.h"
#include "support/TempHome.h"

namespace {

using namespace mci_calls;

// A raw audio sector is 2352 bytes and plays for 1/75 of a second.
constexpr int kSectorBytes = 2352;
// One left and right pair takes four bytes, so a sector holds 588 pairs and 75 sectors hold 44100,
// one second of sound.
constexpr int kSamplesPerSector = kSectorBytes / 4;  // 16-bit stereo

struct TrackPlan {
    int pregapSectors;  // INDEX 00 .. INDEX 01
    int sectors;        // from INDEX 01 on
    double frequency;
};

// Writes disc.bin with a tone per track and disc.cue describing it; returns the cue's path.
std::filesystem::path WriteImage(const std::vector<TrackPlan>& plan) {
    const auto folder = testing_support::TestHome() / "image";
    std::filesystem::create_directories(folder);
    std::ofstream bin(folder / "disc.bin", std::ios::binary);
    // Both streams are locals, so they are flushed and closed on return, before cd-info or the
    // backend opens the files.
    std::ofstream cue(folder / "disc.cue");
    cue << "FILE \"disc.bin\" BINARY\n";
    // Start of the current track in disc.bin, counted in sectors with earlier pregaps included.
    int sector = 0;
    const auto cueTime = [](int frames) {
        char text[16];
        // A minute has 60 * 75 = 4500 frames: frame 1088 becomes 00:14:38.
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", frames / 4500, frames / 75 % 60,
                      frames % 75);
        return std::string(text);
    };
    for (size_t track = 0; track < plan.size(); ++track) {
        cue << "  TRACK " << (track < 9 ? "0" : "") << track + 1 << " AUDIO\n";
        // INDEX 00 is written only where there is a pregap. In the fixture's plan the third track
        // gets INDEX 00 at sector 825 (00:11:00) and INDEX 01 at 900 (00:12:00).
        if (plan[track].pregapSectors) cue << "    INDEX 00 " << cueTime(sector) << "\n";
        cue << "    INDEX 01 " << cueTime(sector + plan[track].pregapSectors) << "\n";
        const int sectors = plan[track].pregapSectors + plan[track].sectors;
        // The pregap is filled with the tone as well, because its sectors are stored in disc.bin
        // and the cue's times count them.
        for (int sample = 0; sample < sectors * kSamplesPerSector; ++sample) {
            const double t = static_cast<double>(sample) / 44100.0;
            const auto value =
                static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * plan[track].frequency * t));
            // Low byte first, with the same value on the left and right channels.
            const char bytes[4] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8),
                                   static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
            bin.write(bytes, sizeof bytes);
        }
        sector += sectors;
    }
    return folder / "disc.cue";
}

// The time is absolute disc time, which runs 150 frames ahead of the sector number: lsn 0 stands
// at 00:02:00.
struct InfoTrack {
    int number;
    unsigned minute, second, frame;
    int lsn;
};

// cd-info's track list: every track, then the lead-out (number 170).
std::vector<InfoTrack> CdInfoTracks(const std::filesystem::path& cue) {
    const std::string command =
        "cd-info --no-header --no-device-info --no-disc-mode --no-cddb "
        "--no-analyze --quiet --cue-file='" +
        cue.string() + "' 2>&1";
    // popen starts a shell, so it succeeds even where cd-info is not installed. The output then
    // has no track lines and the result is empty, like the early return here.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string output;
    char buffer[4096];
    while (size_t got = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, got);
    pclose(pipe);

    // A line such as "  2: 00:06:00  000300 audio" yields track 2, 0 min 6 s 0 frames and lsn 300.
    // Other output, error messages included, does not match and is skipped.
    const std::regex line(R"(^\s*(\d+): (\d\d):(\d\d):(\d\d)\s+(\d+) (audio|leadout))");
    std::vector<InfoTrack> tracks;
    std::istringstream lines(output);
    for (std::string text; std::getline(lines, text);) {
        std::smatch match;
        if (!std::regex_search(text, match, line)) continue;
        tracks.push_back({std::stoi(match[1]), static_cast<unsigned>(std::stoi(match[2])),
                          static_cast<unsigned>(std::stoi(match[3])),
                          static_cast<unsigned>(std::stoi(match[4])), std::stoi(match[5])});
    }
    return tracks;
}

// Each test starts with the four-track image written and mapped to drive F:.
class LibcdioImageTest : public testing_support::DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        // The tracks start at sectors 0, 300, 900 (after a 75-sector pregap) and 1088, and the
        // image ends at 1464.
        cue_ = WriteImage({{0, 300, 440}, {0, 525, 523.25}, {75, 188, 659.25}, {0, 376, 783.99}});
        testing_support::SetDrives("f=" + cue_.string());
    }
    std::filesystem::path cue_;
};

TEST_F(LibcdioImageTest, TrackTableAndLengthMatchCdInfo) {
    const std::vector<InfoTrack> info = CdInfoTracks(cue_);
    // Four tracks and the lead-out. A missing cd-info also ends here, with an empty list.
    ASSERT_EQ(info.size(), 5u) << "cd-info (Debian libcdio-utils) did not list the image's tracks";
    const InfoTrack& leadOut = info.back();
    ASSERT_EQ(leadOut.number, 170);

    const Opened opened = OpenCd("F:");
    ASSERT_EQ(opened.error, 0u) << ErrorText(opened.error);
    // Must come before the queries below, whose answers are compared as packed minute, second and
    // frame values.
    ASSERT_EQ(SetTimeFormat(opened.device, MCI_FORMAT_MSF), 0u);

    EXPECT_EQ(Status(opened.device, MCI_STATUS_NUMBER_OF_TRACKS).value, info.size() - 1);
    // Stops before the last entry, the lead-out, which is not a track to ask about.
    for (size_t i = 0; i + 1 < info.size(); ++i) {
        const Answer start = Status(opened.device, MCI_STATUS_POSITION, info[i].number);
        EXPECT_EQ(start.error, 0u);
        EXPECT_EQ(start.value, MCI_MAKE_MSF(info[i].minute, info[i].second, info[i].frame))
            << "track " << info[i].number;
    }
    // Length is a difference of sector numbers, so the two-second offset of absolute time stays
    // out of it: 1464 sectors make 0:19:39.
    const int frames = leadOut.lsn - info.front().lsn;
    EXPECT_EQ(Status(opened.device, MCI_STATUS_LENGTH).value,
              MCI_MAKE_MSF(frames / 4500, frames / 75 % 60, frames % 75));
    EXPECT_EQ(Close(opened.device), 0u);
}

TEST_F(LibcdioImageTest, WhatAnImageCannotDoIsReportedAsUnsupported) {
    const Opened opened = OpenCd("F:");
    ASSERT_EQ(opened.error, 0u) << ErrorText(opened.error);

    MCI_GETDEVCAPS_PARMS caps{};
    caps.dwItem = MCI_GETDEVCAPS_CAN_EJECT;
    // Asking for the capability succeeds and answers no, while the mode, play and stop requests
    // below fail with an error.
    EXPECT_EQ(Send(opened.device, MCI_GETDEVCAPS, MCI_WAIT | MCI_GETDEVCAPS_ITEM, &caps), 0u);
    EXPECT_EQ(caps.dwReturn, 0u);
    EXPECT_EQ(Status(opened.device, MCI_STATUS_MODE).error, MCIERR_UNSUPPORTED_FUNCTION);
    // 0:02:00 is where sector 0 lies, so the refusal is not due to a position off the disc.
    EXPECT_EQ(Play(opened.device, MCI_FROM, MCI_MAKE_MSF(0, 2, 0)), MCIERR_UNSUPPORTED_FUNCTION);
    EXPECT_EQ(Send(opened.device, MCI_STOP, MCI_WAIT), MCIERR_UNSUPPORTED_FUNCTION);
    EXPECT_EQ(Close(opened.device), 0u);
}

// Replaces the mapping made in SetUp with a cue file that was never written, and expects the full
// path in the error text.
TEST_F(LibcdioImageTest, MissingImageFailsToOpenNamingIt) {
    testing_support::SetDrives("f=" + (testing_support::TestHome() / "gone.cue").string());
    const Opened opened = OpenCd("F:");
    EXPECT_EQ(ErrorText(opened.error), "The CD drive or disc image \"" +
                                           (testing_support::TestHome() / "gone.cue").string() +
                                           "\" cannot be opened");
}

}  // namespace
