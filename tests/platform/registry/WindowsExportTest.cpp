// The registry editor's own export (UTF-16 with a byte-order mark, CRLF, folded
// hex lines) reads exactly, so that settings can be brought over from Windows.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/registry/HiveText.h"
#include "platform/vcl/Registry.h"
#include "support/HiveBytes.h"
#include "support/RegistryFiles.h"

namespace {

using platform::Bytes;
using platform::HiveValue;
using platform::HiveValues;

// Both tests start from this export; the second works on a copy, so the fixture itself stays
// unchanged.
const std::filesystem::path kExport =
    std::filesystem::path(SPINDO_FIXTURES_DIR) / "windows-export.reg";

using testing_support::BytesOf;
// Each BYTE conversion keeps the low 8 bits, giving the low byte first: 100 becomes 64 00 00 00.
HiveValue Dword(std::uint32_t n) {
    return {REG_DWORD, {BYTE(n), BYTE(n >> 8), BYTE(n >> 16), BYTE(n >> 24)}};
}

// Compares whole value lists, not single lookups, so an extra, lost or wrongly typed value fails
// as well.
TEST(WindowsExportTest, ReadsExactlyTheExportedKeysNamesTypesAndData) {
    platform::ParsedHive parsed = platform::ParseHiveText(testing_support::ReadWholeFile(kExport));
    EXPECT_TRUE(parsed.skipped.empty());
    const platform::Hive& hive = parsed.hive;

    std::vector<std::string> paths;
    // The visit starts at the root, whose path is empty, and reaches a parent before its children.
    // The expected list fixes that order as well as the set of keys.
    hive.VisitKeys(
        [&](std::string_view path, const HiveValues&, bool) { paths.emplace_back(path); });
    EXPECT_EQ(paths, (std::vector<std::string>{"", "Software", "Software\\Zubo",
                                               "Software\\Zubo\\Other", "Software\\Zubo\\Spindo2",
                                               "Software\\Zubo\\Spindo2\\Window"}));
    // These keys lie on the way to the ones with settings; they must exist but hold no values.
    for (const char* empty : {"", "Software", "Software\\Zubo"}) {
        EXPECT_TRUE(hive.Values(empty)->empty()) << empty;
    }
    EXPECT_EQ(*hive.Values("Software\\Zubo\\Spindo2"),
              (HiveValues{{"PlayFromDefaultCDAudio", Dword(0)},
                          {"RememberWindowPosition", Dword(1)},
                          {"MainPanelAlwaysOnTop", Dword(1)},
                          {"DockMainPanelToDesktopBorders", Dword(1)},
                          {"RemoveApplicationFromTaskbar", Dword(0)},
                          {"RestoreLastDrive", Dword(1)},
                          {"PlayAfterLaunch", Dword(0)},
                          {"StopBeforeExit", Dword(1)},
                          {"SettingsAdvanced", Dword(0)},
                          {"LastDrive", {REG_SZ, BytesOf("e:\\")}}}));
    // A negative position is stored as its unsigned 32-bit pattern: -300 is 0xFFFFFED4, bytes D4
    // FE FF FF.
    EXPECT_EQ(*hive.Values("Software\\Zubo\\Spindo2\\Window"),
              (HiveValues{{"Left", Dword(static_cast<std::uint32_t>(-300))}, {"Top", Dword(100)}}));
    // Explicit lengths keep the zero bytes: the path has 19 characters and a terminator, 20 in
    // all, and the list is "one" and "two" with a zero each plus a closing zero, 9 in all. Big is
    // 4294967296, whose low four bytes are zero, so a reader that kept just 32 bits would lose it.
    EXPECT_EQ(
        *hive.Values("Software\\Zubo\\Other"),
        (HiveValues{{"Note", {REG_SZ, BytesOf("a \"quoted\" word and a back\\slash")}},
                    {"Path", {REG_EXPAND_SZ, BytesOf(std::string("%USERPROFILE%\\Music\0", 20))}},
                    {"List", {REG_MULTI_SZ, BytesOf(std::string("one\0two\0\0", 9))}},
                    {"Blob", {REG_BINARY, {1, 2, 3, 4, 5}}},
                    {"Big", {REG_QWORD, {0, 0, 0, 0, 1, 0, 0, 0}}}}));
}

// Uses the export as the live hive file, with no conversion beforehand, and changes one value
// through TRegistry.
TEST(WindowsExportTest, PlacedAsTheHiveFileItServesTheAccessorAndSurvivesAChange) {
    std::filesystem::create_directories(testing_support::HiveFilePath().parent_path());
    std::filesystem::copy_file(kExport, testing_support::HiveFilePath());
    TRegistry registry;
    // Passing false means the key is not created, so opening succeeds only if it was read from the
    // export.
    ASSERT_TRUE(registry.OpenKey("\\Software\\Zubo\\Spindo2\\Window", false));
    EXPECT_EQ(registry.ReadInteger("Left"), -300);

    registry.WriteInteger("Top", 5);

    // The expected hive is the untouched fixture parsed anew with the same single change made in
    // memory. Comparing parsed hives rather than bytes leaves the saved file free to differ in
    // encoding and line folding, while any lost or altered value still shows.
    platform::Hive original = platform::ParseHiveText(testing_support::ReadWholeFile(kExport)).hive;
    original.SetValue("Software\\Zubo\\Spindo2\\Window", "Top", Dword(5));
    EXPECT_EQ(
        platform::ParseHiveText(testing_support::ReadWholeFile(testing_support::HiveFilePath()))
            .hive,
        original);
}

}  // namespace
