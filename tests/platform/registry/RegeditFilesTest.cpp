/*
 * Runs registry text fixtures through the store, each one placed where the user's hive file
 * belongs. The parameterised test copies the fixture there, reads it back twice, checks what was
 * reported, then saves twice through TRegistry and reads again. The order matters: the reports and
 * the expected values have to be checked on the untouched file, because the first save can add a
 * copy of it to the same directory. The table at the end supplies the values, absent keys and
 * skipped lines for each fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/vcl/Registry.h"
#include "support/ErrorReportRecorder.h"
#include "support/RegistryFiles.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GetRawValue;
using testing_support::HiveFilePath;
using testing_support::RawValue;
using testing_support::ReadWholeFile;

const fs::path kFixtures = fs::path(SPINDO_FIXTURES_DIR) / "registry";
const std::string kProgram = "Software\\Zubo\\Spindo2";
const std::string kWindow = "Software\\Zubo\\Spindo2\\Window";

// Lays the number out low byte first, as REG_DWORD data is stored: 0xFFFFFED4, which is -300,
// becomes D4 FE FF FF. The braces build the string from four chars, so zero bytes are kept and the
// length is 4 for every number.
std::string DwordData(std::uint32_t n) {
    return {char(n & 0xFF), char((n >> 8) & 0xFF), char((n >> 16) & 0xFF), char(n >> 24)};
}

struct Expected {
    std::string path;
    std::string name;
    RawValue value;  // type REG_NONE: the value must be missing
};

struct RegeditFile {
    const char* file;
    std::vector<Expected> values;
    // Written without a leading backslash; the test adds it before asking TRegistry.
    std::vector<std::string> absentKeys;
    std::vector<std::string> skippedLines;  // "line N" as the report names them
};
// Found by googletest through the parameter's namespace, so a failing case prints its file name
// instead of a dump of the struct's bytes.
void PrintTo(const RegeditFile& param, std::ostream* out) { *out << param.file; }

// The directory must exist already, since directory_iterator throws otherwise; the test creates it
// before copying the fixture.
std::vector<fs::path> CopiesBeside(const fs::path& file) {
    std::vector<fs::path> copies;
    for (const auto& item : fs::directory_iterator(file.parent_path())) {
        if (item.path().filename().string().starts_with("user.reg.original-")) {
            copies.push_back(item.path());
        }
    }
    return copies;
}

class RegeditFiles : public ::testing::TestWithParam<RegeditFile> {};

TEST_P(RegeditFiles, ReadThroughTheStoreAsTheRegistryEditorImportsThem) {
    const RegeditFile& c = GetParam();
    const std::string original = ReadWholeFile(kFixtures / c.file);
    ASSERT_FALSE(original.empty());
    fs::create_directories(HiveFilePath().parent_path());
    // copy_file throws when the target exists, so each case has to start without a hive file.
    fs::copy_file(kFixtures / c.file, HiveFilePath());
    // Has to be in place before the first read, or a report made while loading would be missed.
    testing_support::ErrorReportRecorder recorder;

    // The second pass must give the same answers, and the check for exactly one report below then
    // also shows that reading again does not report again.
    for (int read = 0; read < 2; ++read) {
        for (const Expected& e : c.values) {
            EXPECT_EQ(GetRawValue(e.path, e.name), e.value) << e.path << " " << e.name;
        }
        for (const std::string& key : c.absentKeys) {
            EXPECT_FALSE(TRegistry().KeyExists("\\" + key)) << key;
        }
    }

    if (c.skippedLines.empty()) {
        EXPECT_TRUE(recorder.reports.empty());
    } else {
        // ASSERT rather than EXPECT, because reports[0] is used next and would be out of range on
        // an empty list.
        ASSERT_EQ(recorder.reports.size(), 1u);
        for (const std::string& line : c.skippedLines) {
            EXPECT_NE(recorder.reports[0].text.find(line), std::string::npos)
                << line << " in " << recorder.reports[0].text;
        }
    }

    // The first save keeps the file as it was beside it when lines were left out.
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\" + kProgram, true));
    registry.WriteInteger("Saved", 1);
    std::vector<fs::path> copies = CopiesBeside(HiveFilePath());
    if (c.skippedLines.empty()) {
        EXPECT_TRUE(copies.empty());
    } else {
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadWholeFile(copies[0]), original);
    }
    // A second save must not add another copy: the count stays at 0 for a fixture read in full and
    // at 1 for one with skipped lines.
    registry.WriteInteger("Saved", 2);
    EXPECT_EQ(CopiesBeside(HiveFilePath()).size(), copies.size());
    // Values the test did not write must survive both saves, and those expected to be missing must
    // not come back.
    for (const Expected& e : c.values) {
        EXPECT_EQ(GetRawValue(e.path, e.name), e.value) << "after saving: " << e.name;
    }
}

const RawValue kMissing{};

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RegeditFiles,
    ::testing::Values(RegeditFile{"regedit4.reg",
                                  {{kProgram, "LastDrive", {REG_SZ, "e:\\"}},
                                   {kProgram, "PlayAfterLaunch", {REG_DWORD, DwordData(1)}},
                                   {kProgram, "Path", {REG_EXPAND_SZ, std::string("%HOME%\0", 7)}},
                                   {kWindow, "Left", {REG_DWORD, DwordData(0xFFFFFED4)}}},
                                  {},
                                  {}},
                      RegeditFile{"hand-written.reg",
                                  {{kProgram, "RememberWindowPosition", {REG_DWORD, DwordData(1)}},
                                   {kProgram, "LastDrive", {REG_SZ, "d:\\"}},
                                   {kProgram, "", {REG_SZ, "default"}},
                                   {kProgram, "Bytes", {REG_BINARY, "\x01\x02\x03\x04"}},
                                   {kProgram, "Path", {REG_EXPAND_SZ, std::string("%A%\0", 4)}}},
                                  {},
                                  {}},
                      RegeditFile{"deletions.reg",
                                  {{kProgram, "StopBeforeExit", {REG_DWORD, DwordData(1)}},
                                   {kProgram, "LastDrive", kMissing}},
                                  {"Software\\Zubo\\Old", "Software\\Zubo\\Old\\Deeper"},
                                  {"line 11"}},
                      RegeditFile{"cr-only.reg",
                                  {{kProgram, "SettingsAdvanced", {REG_DWORD, DwordData(0)}},
                                   {kProgram, "LastDrive", {REG_SZ, "h:\\"}}},
                                  {},
                                  {}},
                      RegeditFile{"skipped-lines.reg",
                                  {{kProgram, "MainPanelAlwaysOnTop", {REG_DWORD, DwordData(1)}},
                                   {kProgram, "LastDrive", kMissing},
                                   {kWindow, "Top", {REG_DWORD, DwordData(16)}}},
                                  {"Software\\Zubo\\Stolen"},
                                  {"line 5 ", "line 6 ", "line 7 ", "line 8 "}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "hand-written.reg" becomes
        // "hand_written". Two fixtures must not end up with the same name.
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

}  // namespace
