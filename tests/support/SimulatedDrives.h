#pragma once
// Simulated drives for tests: state files under the test's HOME, and the
// SPINDO_DRIVES setting that names them, cleared before and after each test.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/drives/CdDrive.h"

namespace testing_support {

// The wall clock in milliseconds since 1970, as the simulated drive records it.
std::int64_t NowMs();

// The text of a state file for the test disc: six tracks starting at
// kTestTrackStarts, lead-out kTestLeadOut, in the given mode at the given
// position, recorded now, followed by any extra lines.
std::string TestDisc(const std::string& mode, int position, const std::string& extra = "");

// State text as written by TestDisc, recorded again now: a table of states
// made when the program starts would otherwise have played on meanwhile.
std::string RecordedNow(const std::string& state);

inline constexpr int kTestTrackStarts[] = {0, 13500, 31500, 42000, 60000, 71250};
inline constexpr int kTestLeadOut = 90000;

// Writes a state file under the test's HOME and returns its path.
std::filesystem::path WriteStateFile(const std::string& name, const std::string& text);

// Reads a file's bytes.
std::string ReadFile(const std::filesystem::path& path);

// The drive's state now, read through the simulated drive backend.
platform::DriveState StateOf(const std::filesystem::path& stateFile);

// Sets SPINDO_DRIVES; tests that use drives derive from DriveTest, which clears it.
void SetDrives(const std::string& value);

class DriveTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace testing_support
