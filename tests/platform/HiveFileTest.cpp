/*
 * Exercises the registry as stored in the user's hive file: where the file lies, what is saved,
 * how several accessors and processes share it, and what happens when it cannot be read or
 * written. Changes go in through TRegistry, and the tests then look at the file, its folder, the
 * recorded reports or a second accessor. A change is in the file as soon as the call that made it
 * returns. The comparisons of whole files and folders count on a test starting without a hive.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/registry/HiveFile.h"
#include "platform/vcl/Registry.h"
#include "platform/vcl/SysUtils.h"
#include "support/ErrorReportRecorder.h"
#include "support/FileSizeLimit.h"
#include "support/RegistryFiles.h"
#include "support/TempHome.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FileSizeLimit;
using testing_support::HiveFilePath;
using testing_support::ReadWholeFile;
using testing_support::TestHome;
using testing_support::WriteWholeFile;

std::vector<std::string> FilesBeside(const fs::path& file) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(file.parent_path())) {
        names.push_back(item.path().filename().string());
    }
    // Directory iteration has no fixed order, so the names are sorted to let tests compare the
    // list and pick entries by index.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(HiveFileTest, LivesInTheConfigHomeWhichFallsBackToDotConfig) {
    struct Case {
        const char* configHome;  // nullptr: unset
        fs::path expected;
    };
    // Only an absolute XDG_CONFIG_HOME is used; unset, empty and relative values all lead to
    // .config in the home folder.
    const Case cases[] = {
        {"/somewhere/config", "/somewhere/config/spindo2/user.reg"},
        {nullptr, TestHome() / ".config/spindo2/user.reg"},
        {"relative/config", TestHome() / ".config/spindo2/user.reg"},
        {"", TestHome() / ".config/spindo2/user.reg"},
    };
    for (const Case& c : cases) {
        if (c.configHome) {
            setenv("XDG_CONFIG_HOME", c.configHome, 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        EXPECT_EQ(platform::HiveFile::ForCurrentUser().Path(), c.expected)
            << (c.configHome ? c.configHome : "unset");
    }
}

TEST(HiveFileTest, AChangeIsSavedAsExportTextWithNothingLeftBeside) {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\Zubo\\Spindo2", true));
    registry.WriteString("LastDrive", "e:\\");

    // Read while the accessor is still open, so the save cannot depend on closing it. Each parent
    // key gets a header of its own, even without values.
    EXPECT_EQ(ReadWholeFile(HiveFilePath()),
              "Windows Registry Editor Version 5.00\n\n"
              "[HKEY_CURRENT_USER\\Software]\n\n"
              "[HKEY_CURRENT_USER\\Software\\Zubo]\n\n"
              "[HKEY_CURRENT_USER\\Software\\Zubo\\Spindo2]\n"
              "\"LastDrive\"=\"e:\\\\\"\n");
    // Beside the hive only the lock file may remain, and no temporary file from the save.
    EXPECT_EQ(FilesBeside(HiveFilePath()), (std::vector<std::string>{"user.reg", "user.reg.lock"}));
}

TEST(HiveFileTest, AnOpenKeySeesWhatAnotherAccessorWroteSinceAndDeleted) {
    TRegistry reader;
    ASSERT_TRUE(reader.OpenKey("\\Software\\Zubo", true));
    EXPECT_FALSE(reader.ValueExists("Left"));

    TRegistry writer;
    ASSERT_TRUE(writer.OpenKey("\\Software\\Zubo", false));
    writer.WriteInteger("Left", 42);
    // The reader opened its key before this value was written, so its reads must take in later
    // changes made through other accessors.
    EXPECT_EQ(reader.ReadInteger("Left"), 42);

    ASSERT_TRUE(writer.DeleteKey("\\Software\\Zubo"));
    EXPECT_FALSE(reader.ValueExists("Left"));
    // Writing through a key that has since been deleted raises an error and does not bring the key
    // back, as the next check confirms.
    EXPECT_THROW(reader.WriteInteger("Left", 1), ERegistryException);
    EXPECT_FALSE(writer.KeyExists("\\Software\\Zubo"));
}

// Writes count values named prefix0, prefix1, ... each through its own accessor.
void WriteMany(const std::string& prefix, int count) {
    for (int i = 0; i < count; ++i) {
        // A new accessor for each value makes many short rounds of opening and writing, which
        // gives two processes many chances to overlap.
        TRegistry registry;
        if (!registry.OpenKey("\\Software\\Shared", true)) throw ERegistryException("open");
        registry.WriteInteger(prefix + std::to_string(i), i);
    }
}

TEST(HiveFileTest, TwoProgramsWritingDifferentValuesLoseNeither) {
    constexpr int kCount = 60;
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        try {
            // An exception must not leave this block, or the child would unwind into its copy of
            // the test runner; it becomes exit status 1.
            WriteMany("child", kCount);
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    // Runs while the child writes to the same key. A save built on an outdated copy of the file
    // would drop values the other process had just added.
    WriteMany("parent", kCount);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\Shared", false));
    for (const char* prefix : {"child", "parent"}) {
        for (int i = 0; i < kCount; ++i) {
            // All 120 values must be there, 60 from each process; the wait above ensures the child
            // has finished.
            std::string name = prefix + std::to_string(i);
            EXPECT_TRUE(registry.ValueExists(name)) << name;
        }
    }
}

TEST(HiveFileTest, AFileThatCannotBeParsedIsKeptAsideReportedOnceAndNeverOverwritten) {
    const std::string garbage =
        "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n\"x\"=dword:zz\n";
    WriteWholeFile(HiveFilePath(), garbage);
    testing_support::ErrorReportRecorder recorder;

    TRegistry registry;
    EXPECT_FALSE(registry.KeyExists("\\A"));
    // Asked twice on purpose: the second access must not report the same file again.
    EXPECT_FALSE(registry.KeyExists("\\A"));
    ASSERT_TRUE(registry.OpenKey("\\B", true));
    registry.WriteInteger("y", 1);

    ASSERT_EQ(recorder.reports.size(), 1u);
    const std::string& text = recorder.reports[0].text;
    EXPECT_NE(text.find(HiveFilePath().string()), std::string::npos) << text;
    EXPECT_NE(text.find("line 4"), std::string::npos) << text;
    std::vector<std::string> files = FilesBeside(HiveFilePath());
    // The new hive, the set-aside copy and the lock file. In sorted order the copy is the second,
    // as "corrupt-" comes before "lock".
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0], "user.reg");
    ASSERT_TRUE(files[1].starts_with("user.reg.corrupt-")) << files[1];
    EXPECT_NE(text.find(files[1]), std::string::npos) << text;
    // The copy holds the original bytes unchanged, and the report names it, so the user can find
    // the old settings.
    EXPECT_EQ(ReadWholeFile(HiveFilePath().parent_path() / files[1]), garbage);
    EXPECT_FALSE(registry.KeyExists("\\A"));
    EXPECT_TRUE(registry.KeyExists("\\B"));
}

TEST(HiveFileTest, AFailedSaveRaisesAndLeavesTheOldFileAsItWas) {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\Zubo\\Spindo2", true));
    registry.WriteString("LastDrive", "d:\\");
    const std::string before = ReadWholeFile(HiveFilePath());
    // Installed before the failures so that it counts the reports of both.
    testing_support::ErrorReportRecorder reports;
    {
        // The file may grow no larger than it is now. The longer text below needs more room, so
        // its save fails with "File too large".
        FileSizeLimit limit(before.size());
        try {
            registry.WriteString("LastDrive", "a much longer text than the file can take");
            FAIL() << "the write did not fail";
        } catch (const ERegistryException& error) {
            EXPECT_EQ(error.Message(), "Failed to set data for 'LastDrive'");
        }
        // Creating a key has to be saved too. Here the failure comes back as false, whereas the
        // failed write above throws.
        EXPECT_FALSE(registry.OpenKey("\\Software\\Zubo\\Spindo2\\Window", true));
    }
    EXPECT_EQ(ReadWholeFile(HiveFilePath()), before);
    // Two failed changes, one report, with the file and the reason.
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].text, "The settings could not be saved to \"" +
                                           HiveFilePath().string() + "\" (File too large).");
    // The change that could not be saved must not linger in memory either: the accessor reads the
    // old value again.
    EXPECT_EQ(registry.ReadString("LastDrive"), "d:\\");
    EXPECT_EQ(FilesBeside(HiveFilePath()), (std::vector<std::string>{"user.reg", "user.reg.lock"}));
}

TEST(HiveFileTest, NoKeyCanBeCreatedWhenTheConfigFolderCannotExist) {
    WriteWholeFile(TestHome() / "plain-file", "not a folder");
    // A regular file stands where a folder is needed, so nothing can be created below it. Reading
    // then finds no key, and creating one returns false.
    setenv("XDG_CONFIG_HOME", (TestHome() / "plain-file/config").c_str(), 1);
    TRegistry registry;
    EXPECT_FALSE(registry.KeyExists("\\Software"));
    EXPECT_FALSE(registry.OpenKey("\\Software", true));
}

}  // namespace
