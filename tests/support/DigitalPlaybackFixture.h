#pragma once
// A BIN/CUE image played through the player program, with SDL's recording
// "disk" output in place of the speakers: what the output played can be
// compared with the image's bytes. Every player a test starts is killed by
// its process id at the end.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "support/DiscImage.h"
#include "support/MciCalls.h"
#include "support/Players.h"
#include "support/RecordingOutput.h"
#include "support/SimulatedDrives.h"
#include "support/TempHome.h"

namespace digital_playback {

using namespace mci_calls;
using testing_support::kSectorBytes;
using testing_support::TrackPlan;

inline const std::vector<TrackPlan> kPlan = {{0, 40, 0}, {0, 75, 0}, {0, 60, 0}, {0, 45, 0}};
inline const std::vector<int> kStarts = testing_support::TrackStarts(kPlan);
constexpr int kLeadOut = 220;

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Frames since the program area from an MSF position.
inline int FrameOf(DWORD msf) {
    return static_cast<int>(MCI_MSF_MINUTE(msf) * 4500 + MCI_MSF_SECOND(msf) * 75 +
                            MCI_MSF_FRAME(msf)) -
           150;
}

inline DWORD MsfOf(int frame) {
    frame += 150;
    return MCI_MAKE_MSF(frame / 4500, frame / 75 % 60, frame % 75);
}

inline bool IsSilent(const std::uint8_t* sample) {
    return testing_support::CountingPlace(sample) < 0;
}

// The bytes without the silence that starts at `at`: a pause, or the moment a
// play moves; silence anywhere else stays.
inline std::vector<std::uint8_t> WithoutSilenceAt(std::vector<std::uint8_t> bytes, size_t at) {
    size_t end = at;
    while (end + 4 <= bytes.size() && IsSilent(&bytes[end])) end += 4;
    bytes.erase(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(end));
    return bytes;
}

class DigitalPlaybackTest : public testing_support::DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        cue_ = testing_support::WriteImage(kPlan, testing_support::ImageSamples::Counting);
        testing_support::SetDrives("f=" + cue_.string());
        SetPace(Pace::Fast);
    }
    void TearDown() override {
        if (device_) Close(device_);
        testing_support::KillPlayers();
        unsetenv("SDL_DISKAUDIODELAY");
        DriveTest::TearDown();
    }

    // Fast plays the image about five times quicker than a disc plays, for
    // tests that wait for the end; real time keeps a play going for seconds.
    enum class Pace { Fast, RealTime };
    void SetPace(Pace pace) {
        if (pace == Pace::Fast)
            setenv("SDL_DISKAUDIODELAY", "9", 1);
        else
            unsetenv("SDL_DISKAUDIODELAY");
    }

    void Open() {
        const Opened opened = OpenCd("F:");
        ASSERT_EQ(opened.error, 0u) << ErrorText(opened.error);
        device_ = opened.device;
        ASSERT_EQ(SetTimeFormat(device_, MCI_FORMAT_MSF), 0u);
    }
    void Reopen() {
        Close(device_);
        device_ = 0;
        Open();
    }
    MCIERROR PlayFrom(int frame) { return Play(device_, MCI_FROM, MsfOf(frame)); }
    int Position() { return FrameOf(Status(device_, MCI_STATUS_POSITION).value); }
    DWORD Mode() { return Status(device_, MCI_STATUS_MODE).value; }
    bool WaitForPosition(int frame) {
        return testing_support::WaitUntil([&] { return Position() >= frame; });
    }
    bool WaitForNoPlayer() {
        return testing_support::WaitUntil([] { return testing_support::RunningPlayers().empty(); });
    }

    std::vector<std::uint8_t> Heard() const { return output_.Heard(); }
    std::vector<std::uint8_t> ImageBytes(int from, int to) const {
        const std::vector<std::uint8_t> bin = ReadBytes(cue_.parent_path() / "disc.bin");
        const size_t end = std::min(bin.size(), static_cast<size_t>(to) * kSectorBytes);
        return {bin.begin() + static_cast<long>(from) * kSectorBytes,
                bin.begin() + static_cast<long>(end)};
    }

    testing_support::RecordingOutput output_;
    std::filesystem::path cue_;
    MCIDEVICEID device_ = 0;
};

}  // namespace digital_playback
