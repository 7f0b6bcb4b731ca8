/*
 * Builds state text for a simulated disc, stores it under the test's HOME and reads it back raw or
 * through the drive backend. Timestamps come from the backend's own clock, so positions and
 * elapsed time agree with it.
 */
#include "support/SimulatedDrives.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "platform/drives/SimulatedDrive.h"
#include "support/TempHome.h"

namespace testing_support {

std::int64_t NowMs() { return platform::SimulatedDrive::WallClockMs(); }

// Mode "open" also adds a door line: TestDisc("open", 0) gives
// tracks=0,13500,31500,42000,60000,71250, then leadout=90000, mode=open, door=open, position=0 and
// the timestamp, each on its own line.
std::string TestDisc(const std::string& mode, int position, const std::string& extra) {
    std::string tracks;
    for (int start : kTestTrackStarts)
        tracks += (tracks.empty() ? "" : ",") + std::to_string(start);
    return "tracks=" + tracks + "\nleadout=" + std::to_string(kTestLeadOut) + "\nmode=" + mode +
           (mode == "open" ? "\ndoor=open" : "") + "\nposition=" + std::to_string(position) +
           "\nrecorded_at_ms=" + std::to_string(NowMs()) + "\n" + extra;
}

// Replaces only the first timestamp's digits, keeping the text from the next newline on; text
// without a timestamp comes back unchanged.
std::string RecordedNow(const std::string& state) {
    const std::string key = "recorded_at_ms=";
    const size_t start = state.find(key);
    if (start == std::string::npos) return state;
    const size_t end = state.find('\n', start);
    return state.substr(0, start) + key + std::to_string(NowMs()) +
           (end == std::string::npos ? "" : state.substr(end));
}

std::filesystem::path WriteStateFile(const std::string& name, const std::string& text) {
    const std::filesystem::path path = TestHome() / name;
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

platform::DriveState StateOf(const std::filesystem::path& stateFile) {
    return platform::SimulatedDrive(stateFile).ReadState();
}

void SetDrives(const std::string& value) { setenv("SPINDO_DRIVES", value.c_str(), 1); }

void DriveTest::SetUp() { unsetenv("SPINDO_DRIVES"); }

void DriveTest::TearDown() { unsetenv("SPINDO_DRIVES"); }

}  // namespace testing_support
