/*
 * Checks how the SPINDO_DRIVES setting becomes a table of drive letters, and how that table is
 * then used. ParseDriveList turns the text into entries or throws a DriveTableError that quotes
 * the bad part. CurrentDriveTable and GetDriveTypeA work from the setting in force at the time of
 * the call, so those tests call SetDrives first. FindDrive searches a table it is handed and needs
 * no setting.
 */
#include <gtest/gtest.h>

#include "platform/drives/DriveTable.h"
#include "platform/drives/DriveType.h"
#include "support/SimulatedDrives.h"

namespace {

using platform::DriveBackend;
using platform::DriveEntry;
using platform::ParseDriveList;

class DriveTableTest : public testing_support::DriveTest {};

// The order of the entries is part of the result, since whole vectors are compared.
TEST_F(DriveTableTest, ParsesDevicesSimulatedDrivesAndImagesInOrder) {
    const std::vector<DriveEntry> expected{
        {'d', DriveBackend::Libcdio, "/dev/sr0"},
        {'e', DriveBackend::Simulated, "/tmp/disc.state"},
        {'f', DriveBackend::Libcdio, "/music/album.cue"},
    };
    EXPECT_EQ(ParseDriveList("d=/dev/sr0,e=sim:/tmp/disc.state,f=/music/album.cue"), expected);
    // Blanks around letters, equals signs and commas are dropped, empty items between commas are
    // skipped, and an upper-case letter is stored in lower case. The result must equal that of the
    // tidy form above.
    EXPECT_EQ(ParseDriveList(" D = /dev/sr0 ,, E=sim:/tmp/disc.state, f=/music/album.cue ,"),
              expected);
    EXPECT_TRUE(ParseDriveList("").empty());
}

TEST_F(DriveTableTest, RelativePathsAreTakenFromTheWorkingFolder) {
    const std::filesystem::path here = std::filesystem::current_path();
    const std::vector<DriveEntry> expected{
        {'e', DriveBackend::Simulated, (here / "disc.state").string()},
        {'f', DriveBackend::Libcdio, (here / "music/album.cue").string()},
    };
    // Only the first entry is compared here. The second carries the digital: prefix, so its
    // playback path differs from the plain entry in expected[1], which the next line checks
    // without a prefix.
    EXPECT_EQ(ParseDriveList("e=sim:disc.state,f=digital:music/album.cue")[0], expected[0]);
    EXPECT_EQ(ParseDriveList("f=music/album.cue"), std::vector<DriveEntry>{expected[1]});
}

TEST_F(DriveTableTest, RejectsEntriesThatNameNoDrive) {
    const struct {
        const char* setting;
        const char* says;
    } cases[] = {
        {"d", "\"d\" is not letter=drive"},
        {"=/dev/sr0", "\"=/dev/sr0\" does not start with a drive letter"},
        {"dd=/dev/sr0", "\"dd=/dev/sr0\" does not start with a drive letter"},
        {"1=/dev/sr0", "does not start with a drive letter"},
        {"d=", "\"d=\" names no drive"},
        {"d=sim:", "\"d=sim:\" names no drive"},
        {"d=/dev/sr0,D=/dev/sr1", "the letter d is given twice"},
    };
    // Letters are compared after lowering, so d and D in one setting count as the same letter
    // given twice.
    for (const auto& bad : cases) {
        try {
            ParseDriveList(bad.setting);
            ADD_FAILURE() << "accepted " << bad.setting;
        } catch (const platform::DriveTableError& error) {
            EXPECT_NE(std::string(error.what()).find(bad.says), std::string::npos)
                << error.what() << " / expected " << bad.says;
            // rfind with position 0 can match only at the very start, so this checks that the
            // message begins with the setting's name.
            EXPECT_EQ(std::string(error.what()).rfind("SPINDO_DRIVES: ", 0), 0u);
        }
    }
}

// The second call must show only the new entry: the table may not be kept from the first call or
// merged with it.
TEST_F(DriveTableTest, CurrentTableFollowsTheSettingAsItChanges) {
    testing_support::SetDrives("e=sim:/tmp/a.state");
    EXPECT_EQ(platform::CurrentDriveTable(),
              (std::vector<DriveEntry>{{'e', DriveBackend::Simulated, "/tmp/a.state"}}));
    testing_support::SetDrives("g=/dev/sr1");
    EXPECT_EQ(platform::CurrentDriveTable(),
              (std::vector<DriveEntry>{{'g', DriveBackend::Libcdio, "/dev/sr1"}}));
}

TEST_F(DriveTableTest, FindDriveTakesEitherCase) {
    const auto table = ParseDriveList("d=/dev/sr0,e=sim:/tmp/disc.state");
    // The assertion stops the test before the next line would dereference an empty result.
    ASSERT_TRUE(platform::FindDrive(table, 'E'));
    EXPECT_EQ(platform::FindDrive(table, 'E')->source, "/tmp/disc.state");
    EXPECT_FALSE(platform::FindDrive(table, 'f'));
}

TEST_F(DriveTableTest, GetDriveTypeReportsTableLettersAsCdDrives) {
    testing_support::SetDrives("d=/dev/sr0,e=sim:/tmp/disc.state");
    // Only the exact form letter, colon, backslash names a root. A missing or forward slash, an
    // empty string, and letters outside the table, c: among them, all give DRIVE_NO_ROOT_DIR.
    const struct {
        const char* root;
        UINT type;
    } cases[] = {
        {"d:\\", DRIVE_CDROM},       {"E:\\", DRIVE_CDROM},     {"f:\\", DRIVE_NO_ROOT_DIR},
        {"c:\\", DRIVE_NO_ROOT_DIR}, {"d:", DRIVE_NO_ROOT_DIR}, {"d:/", DRIVE_NO_ROOT_DIR},
        {"", DRIVE_NO_ROOT_DIR},
    };
    for (const auto& query : cases) EXPECT_EQ(GetDriveTypeA(query.root), query.type) << query.root;
    EXPECT_EQ(GetDriveTypeA(nullptr), DRIVE_NO_ROOT_DIR);

    // This setting cannot be parsed, since "d" is not letter=drive. The Windows-style call has no
    // way to report that, so the letter simply counts as absent and no exception may come out.
    testing_support::SetDrives("d");
    EXPECT_EQ(GetDriveTypeA("d:\\"), DRIVE_NO_ROOT_DIR);
}

}  // namespace
