// The libcdio backend on a BIN/CUE image that the test writes, checked against
// what libcdio's own cd-info prints for the same image.

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "support/DiscImage.h"
#include "support/MciCalls.h"
#include "support/Programs.h"
#include "support/SimulatedDrives.h"
#include "support/TempHome.h"

namespace {

using namespace mci_calls;

using testing_support::TrackPlan;
using testing_support::WriteImage;

// One row of cd-info's list. The time is the disc address, which includes the two-second lead,
// while lsn is the plain sector number counted from 0.
struct InfoTrack {
    int number;
    unsigned minute, second, frame;
    int lsn;
};

// cd-info's track list: every track, then the lead-out (number 170).
std::vector<InfoTrack> CdInfoTracks(const std::filesystem::path& cue) {
    // Error output is merged in so that it is drained with the rest. Lines that are not track rows
    // are skipped by the pattern further down. The single quotes keep blanks in the path together.
    const std::string command =
        "cd-info --no-header --no-device-info --no-disc-mode --no-cddb "
        "--no-analyze --quiet --cue-file='" +
        cue.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    // An empty list is how a failed start is reported, and the caller's check for five rows then
    // fails.
    if (!pipe) return {};
    std::string output;
    char buffer[4096];
    while (size_t got = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, got);
    pclose(pipe);

    // Captures the number, the three parts of the time and the sector number. Only audio and
    // leadout rows match, so a data track would be left out and make the count come up short.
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

class LibcdioImageTest : public testing_support::DriveTest {
protected:
    // The base SetUp runs first, before the image is written and the drive list is set. Tests that
    // need another drive string replace the setting afterwards and can still use cue_.
    void SetUp() override {
        DriveTest::SetUp();
        cue_ = WriteImage({{0, 300, 440}, {0, 525, 523.25}, {75, 188, 659.25}, {0, 376, 783.99}});
        testing_support::SetDrives("f=" + cue_.string());
    }
    std::filesystem::path cue_;
};

TEST_F(LibcdioImageTest, TrackTableAndLengthMatchCdInfo) {
    ASSERT_TRUE(testing_support::ProgramInstalled("cd-info", "libcdio-utils"));
    const std::vector<InfoTrack> info = CdInfoTracks(cue_);
    // Four tracks and the lead-out make five rows. Stopping here also keeps back() and front()
    // below from being called on an empty list.
    ASSERT_EQ(info.size(), 5u) << "cd-info (Debian libcdio-utils) did not list the image's tracks";
    const InfoTrack& leadOut = info.back();
    ASSERT_EQ(leadOut.number, 170);

    const Opened opened = OpenCd("F:");
    ASSERT_EQ(opened.error, 0u) << ErrorText(opened.error);
    // Positions and lengths come back packed as minute, second and frame, which lets them be
    // compared directly with cd-info's columns.
    ASSERT_EQ(SetTimeFormat(opened.device, MCI_FORMAT_MSF), 0u);

    EXPECT_EQ(Status(opened.device, MCI_STATUS_NUMBER_OF_TRACKS).value, info.size() - 1);
    // The bound i + 1 < size leaves out the last row, which is the lead-out and not a track that
    // can be asked for.
    for (size_t i = 0; i + 1 < info.size(); ++i) {
        const Answer start = Status(opened.device, MCI_STATUS_POSITION, info[i].number);
        EXPECT_EQ(start.error, 0u);
        EXPECT_EQ(start.value, MCI_MAKE_MSF(info[i].minute, info[i].second, info[i].frame))
            << "track " << info[i].number;
    }
    // The length is a difference of sector numbers, so the two-second lead must not appear in it.
    // There are 4500 frames in a minute and 75 in a second: 1000 frames would be 0 minutes, 13
    // seconds and 25 frames.
    const int frames = leadOut.lsn - info.front().lsn;
    EXPECT_EQ(Status(opened.device, MCI_STATUS_LENGTH).value,
              MCI_MAKE_MSF(frames / 4500, frames / 75 % 60, frames % 75));
    EXPECT_EQ(Close(opened.device), 0u);
}

TEST_F(LibcdioImageTest, AnImageHasNoDoorAndStandsStoppedAtItsStart) {
    const Opened opened = OpenCd("F:");
    ASSERT_EQ(opened.error, 0u) << ErrorText(opened.error);

    MCI_GETDEVCAPS_PARMS caps{};
    caps.dwItem = MCI_GETDEVCAPS_CAN_EJECT;
    EXPECT_EQ(Send(opened.device, MCI_GETDEVCAPS, MCI_WAIT | MCI_GETDEVCAPS_ITEM, &caps), 0u);
    EXPECT_EQ(caps.dwReturn, 0u);
    // The door command has to agree with the capability just read: no eject means the command is
    // refused, not quietly ignored.
    MCI_SET_PARMS door{};
    EXPECT_EQ(Send(opened.device, MCI_SET, MCI_WAIT | MCI_SET_DOOR_OPEN, &door),
              MCIERR_UNSUPPORTED_FUNCTION);
    EXPECT_EQ(Status(opened.device, MCI_STATUS_MODE).value, MCI_MODE_STOP);
    // No time format is set on this device, so the answer is in the default minute, second and
    // frame form. The first sector of a disc has the address 00:02:00, not zero.
    EXPECT_EQ(Status(opened.device, MCI_STATUS_POSITION).value, MCI_MAKE_MSF(0, 2, 0));
    EXPECT_EQ(Close(opened.device), 0u);
}

TEST_F(LibcdioImageTest, AnImageChosenForTheLineOutCannotPlay) {
    // Replaces the setting made in SetUp. Opening still succeeds, and the choice shows only when
    // the mode is asked for or a play or stop is sent, because an image has no line-out to act on.
    testing_support::SetDrives("f=lineout:" + cue_.string());
    const Opened opened = OpenCd("F:");
    ASSERT_EQ(opened.error, 0u) << ErrorText(opened.error);

    EXPECT_EQ(Status(opened.device, MCI_STATUS_MODE).error, MCIERR_UNSUPPORTED_FUNCTION);
    EXPECT_EQ(Play(opened.device, MCI_FROM, MCI_MAKE_MSF(0, 2, 0)), MCIERR_UNSUPPORTED_FUNCTION);
    EXPECT_EQ(Send(opened.device, MCI_STOP, MCI_WAIT), MCIERR_UNSUPPORTED_FUNCTION);
    EXPECT_EQ(Close(opened.device), 0u);
}

TEST_F(LibcdioImageTest, MissingImageFailsToOpenNamingIt) {
    testing_support::SetDrives("f=" + (testing_support::TestHome() / "gone.cue").string());
    const Opened opened = OpenCd("F:");
    EXPECT_EQ(ErrorText(opened.error), "The CD drive or disc image \"" +
                                           (testing_support::TestHome() / "gone.cue").string() +
                                           "\" cannot be opened");
}

}  // namespace
