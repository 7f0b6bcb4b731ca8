#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

#include "platform/registry/HiveFile.h"
#include "platform/registry/HiveFileLoader.h"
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

// The result includes the file itself. The names are sorted because a directory iterator gives
// them in no fixed order, and the tests compare whole lists or fixed positions.
std::vector<std::string> FilesBeside(const fs::path& file) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(file.parent_path())) {
        names.push_back(item.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(HiveFileTest, LivesInTheConfigHomeWhichFallsBackToDotConfig) {
    struct Case {
        const char* configHome;  // nullptr: unset
        fs::path expected;
    };
    // A relative or empty setting counts as no setting at all and gives the same path as the unset
    // variable.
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
        // The path is asked for anew after each change of the environment, so a path remembered
        // from an earlier case would fail here.
        EXPECT_EQ(platform::HiveFile::ForCurrentUser().Path(), c.expected)
            << (c.configHome ? c.configHome : "unset");
    }
}

TEST(HiveFileTest, AChangeIsSavedAsExportTextWithNothingLeftBeside) {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\Zubo\\Spindo2", true));
    registry.WriteString("LastDrive", "e:\\");

    EXPECT_EQ(ReadWholeFile(HiveFilePath()),
              "Windows Registry Editor Version 5.00\n\n"
              "[HKEY_CURRENT_USER\\Software\\Zubo\\Spindo2]\n"
              "\"LastDrive\"=\"e:\\\\\"\n");
    // The lock file stays after a save, while a temporary file must not.
    EXPECT_EQ(FilesBeside(HiveFilePath()), (std::vector<std::string>{"user.reg", "user.reg.lock"}));
}

TEST(HiveFileTest, AnOpenKeySeesWhatAnotherAccessorWroteSinceAndDeleted) {
    TRegistry reader;
    ASSERT_TRUE(reader.OpenKey("\\Software\\Zubo", true));
    EXPECT_FALSE(reader.ValueExists("Left"));

    TRegistry writer;
    ASSERT_TRUE(writer.OpenKey("\\Software\\Zubo", false));
    writer.WriteInteger("Left", 42);
    // reader opened its key before the value was written and does not reopen it, so reads have to
    // follow the current state of the file.
    EXPECT_EQ(reader.ReadInteger("Left"), 42);

    ASSERT_TRUE(writer.DeleteKey("\\Software\\Zubo"));
    EXPECT_FALSE(reader.ValueExists("Left"));
    // Writing through a key that was deleted meanwhile raises and must not bring the key back,
    // which the last line checks.
    EXPECT_THROW(reader.WriteInteger("Left", 1), ERegistryException);
    EXPECT_FALSE(writer.KeyExists("\\Software\\Zubo"));
}

// Writes count values named prefix0, prefix1, ... each through its own accessor.
void WriteMany(const std::string& prefix, int count) {
    for (int i = 0; i < count; ++i) {
        // A new accessor for each value makes every write open the key and save again, which gives
        // the two programs many chances to collide.
        TRegistry registry;
        // An exception is used instead of a test assertion because the child process has to turn
        // the failure into its exit code.
        if (!registry.OpenKey("\\Software\\Shared", true)) throw ERegistryException("open");
        registry.WriteInteger(prefix + std::to_string(i), i);
    }
}

TEST(HiveFileTest, TwoProgramsWritingDifferentValuesLoseNeither) {
    constexpr int kCount = 60;
    // No accessor is open yet in this test, so parent and child each open their own.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        try {
            WriteMany("child", kCount);
        } catch (...) {
            // _exit ends the child at once. With a normal exit, or a return from the test, the
            // copy of the test program would run the parent's exit handlers or the remaining
            // tests.
            _exit(1);
        }
        _exit(0);
    }
    WriteMany("parent", kCount);
    int status = 0;
    // Waiting first makes sure that the child's writes are finished before the values are counted.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\Shared", false));
    // All 120 values must be there. A program that saved from a state read before the other's last
    // save would wipe out that save's value.
    for (const char* prefix : {"child", "parent"}) {
        for (int i = 0; i < kCount; ++i) {
            std::string name = prefix + std::to_string(i);
            EXPECT_TRUE(registry.ValueExists(name)) << name;
        }
    }
}

TEST(HiveFileTest, AFileThatCannotBeParsedIsKeptAsideReportedOnceAndNeverOverwritten) {
    // A key name longer than the registry allows: no registry editor wrote this.
    const std::string garbage =
        "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n[HKEY_CURRENT_USER\\" +
        std::string(300, 'x') + "]\n";
    WriteWholeFile(HiveFilePath(), garbage);
    testing_support::ErrorReportRecorder recorder;

    TRegistry registry;
    // A is well formed but is not taken over, because the file is given up as a whole. The second
    // call shows that the same file is not reported again.
    EXPECT_FALSE(registry.KeyExists("\\A"));
    EXPECT_FALSE(registry.KeyExists("\\A"));
    ASSERT_TRUE(registry.OpenKey("\\B", true));
    registry.WriteInteger("y", 1);

    ASSERT_EQ(recorder.reports.size(), 1u);
    const std::string& text = recorder.reports[0].text;
    EXPECT_NE(text.find(HiveFilePath().string()), std::string::npos) << text;
    EXPECT_NE(text.find("line 4"), std::string::npos) << text;
    std::vector<std::string> files = FilesBeside(HiveFilePath());
    // The sorted names are user.reg, the copy kept aside and user.reg.lock, so the copy is at
    // index 1.
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0], "user.reg");
    ASSERT_TRUE(files[1].starts_with("user.reg.corrupt-")) << files[1];
    EXPECT_NE(text.find(files[1]), std::string::npos) << text;
    // The copy holds the original bytes, so nothing the user had in the file is lost.
    EXPECT_EQ(ReadWholeFile(HiveFilePath().parent_path() / files[1]), garbage);
    EXPECT_FALSE(registry.KeyExists("\\A"));
    EXPECT_TRUE(registry.KeyExists("\\B"));
}

TEST(HiveFileTest, AFailedSaveRaisesAndLeavesTheOldFileAsItWas) {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\Zubo\\Spindo2", true));
    registry.WriteString("LastDrive", "d:\\");
    const std::string before = ReadWholeFile(HiveFilePath());
    {
        // The limit equals the present size of the file, so any longer content fails. It ends with
        // this block, before the file is compared.
        FileSizeLimit limit(before.size());
        try {
            registry.WriteString("LastDrive", "a much longer text than the file can take");
            FAIL() << "the write did not fail";
        } catch (const ERegistryException& error) {
            EXPECT_EQ(error.Message(), "Failed to set data for 'LastDrive'");
        }
        // A key that cannot be saved makes OpenKey return false, whereas a value that cannot be
        // saved raises.
        EXPECT_FALSE(registry.OpenKey("\\Software\\Zubo\\Spindo2\\Window", true));
    }
    EXPECT_EQ(ReadWholeFile(HiveFilePath()), before);
    // The refused text must not linger in memory either: the open key still reads the old value.
    EXPECT_EQ(registry.ReadString("LastDrive"), "d:\\");
    EXPECT_EQ(FilesBeside(HiveFilePath()), (std::vector<std::string>{"user.reg", "user.reg.lock"}));
}

struct BadHiveFile {
    const char* label;
    // Puts the bad file at the given path. The folder above it already exists when this is called.
    std::function<void(const fs::path&)> make;
    std::string fault;  // part of the report
};
void PrintTo(const BadHiveFile& param, std::ostream* out) { *out << param.label; }

class HiveFileSetsAside : public ::testing::TestWithParam<BadHiveFile> {};

// Each case once stalled the program, or read hundreds of megabytes, before
// anything was checked.
TEST_P(HiveFileSetsAside, AFileBeyondTheLimitsLikeACorruptOne) {
    // Neither mkfifo nor create_directory makes missing parent folders, so they are created first.
    fs::create_directories(HiveFilePath().parent_path());
    GetParam().make(HiveFilePath());
    testing_support::ErrorReportRecorder recorder;
    alarm(60);  // a read that blocks ends the test run instead of hanging it

    TRegistry registry;
    // This first access meets the bad file and sets it aside; the calls after it work on a fresh
    // one.
    EXPECT_FALSE(registry.KeyExists("\\Software"));
    ASSERT_TRUE(registry.OpenKey("\\Software\\Zubo", true));
    registry.WriteInteger("Left", 1);
    alarm(0);

    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_NE(recorder.reports[0].text.find(GetParam().fault), std::string::npos)
        << recorder.reports[0].text;
    std::vector<std::string> files = FilesBeside(HiveFilePath());
    ASSERT_EQ(files.size(), 3u);
    EXPECT_TRUE(files[1].starts_with("user.reg.corrupt-")) << files[1];
    // The new value reads back, so the settings stay usable after the bad file was moved away.
    EXPECT_EQ(registry.ReadInteger("Left"), 1);
}

std::string Header() { return "Windows Registry Editor Version 5.00\n"; }

// levels counts the first name too: DeepKey(3) gives [HKEY_CURRENT_USER\k\k\k].
std::string DeepKey(int levels, const std::string& first = "k") {
    std::string key = "[HKEY_CURRENT_USER\\" + first;
    for (int i = 1; i < levels; ++i) key += "\\k";
    return key + "]\n";
}

// Keys that share no level, each as deep as the registry allows: every level
// costs memory of its own.
std::string DeepKeysSharingNothing(int keys) {
    std::string text = Header();
    // The differing first names keep the lines from sharing keys, so each line costs 500 new ones.
    // 200 lines of about 1 KB each would make 100000 keys.
    for (int i = 0; i < keys; ++i) text += DeepKey(500, "k" + std::to_string(i));
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Limits, HiveFileSetsAside,
    ::testing::Values(
        BadHiveFile{"Fifo", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
                    "not a regular file"},
        BadHiveFile{"Folder", [](const fs::path& p) { fs::create_directory(p); },
                    "not a regular file"},
        BadHiveFile{"HugeFile",
                    [](const fs::path& p) {
                        WriteWholeFile(p, Header() + std::string(5 * 1024 * 1024, ';'));
                    },
                    "larger than 4 MB"},
        BadHiveFile{"OneByteLargerThanAReadTakes",
                    [](const fs::path& p) {
                        WriteWholeFile(p, Header() + std::string(platform::kMaxHiveFileSize + 1 -
                                                                     Header().size(),
                                                                 ';'));
                    },
                    "larger than 4 MB"},
        BadHiveFile{"ThousandLevelsDeep",
                    [](const fs::path& p) { WriteWholeFile(p, Header() + DeepKey(1000)); },
                    "more than 512 levels deep"},
        BadHiveFile{"LongKeyName",
                    [](const fs::path& p) {
                        WriteWholeFile(
                            p, Header() + "[HKEY_CURRENT_USER\\" + std::string(256, 'k') + "]\n");
                    },
                    "longer than 255 characters"},
        BadHiveFile{"DeepKeysCostingFarMoreThanTheFile",
                    [](const fs::path& p) { WriteWholeFile(p, DeepKeysSharingNothing(200)); },
                    "more keys than a settings file of"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(HiveFileTest, AKeyAtTheDeepestLevelCostsNoMoreThanItsName) {
    // 512 levels is the deepest key allowed, so this file must be read and not set aside.
    WriteWholeFile(HiveFilePath(), Header() + DeepKey(512));
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software", true));
    registry.WriteInteger("x", 1);
    // Only the deepest key is written: the keys above it come back by themselves.
    const std::string text = ReadWholeFile(HiveFilePath());
    // The line of the deepest key has 1044 bytes, which makes the bound 2288. A section for each
    // of the 512 levels would take about 270 KB.
    EXPECT_LT(text.size(), 2 * DeepKey(512).size() + 200) << text.size();
    std::string deepest = "\\k";
    for (int i = 1; i < 512; ++i) deepest += "\\k";
    EXPECT_TRUE(registry.KeyExists(deepest));
    // One level more would be the 513th, so it is refused even when creation is asked for.
    EXPECT_FALSE(registry.OpenKey(deepest + "\\k", true));
}

TEST(HiveFileTest, ASaveWritesThroughASymbolicLinkToWhereItPoints) {
    const fs::path kept = TestHome() / "dotfiles" / "spindo.reg";
    WriteWholeFile(kept, Header());
    fs::create_directories(HiveFilePath().parent_path());
    // A relative link is resolved from the folder that holds it. Two steps up from there must lead
    // to the test home for the link to reach dotfiles.
    fs::create_symlink("../../dotfiles/spindo.reg", HiveFilePath());

    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\Zubo", true));
    registry.WriteInteger("Left", 7);

    // Replacing the link with a regular file would cut the settings off from the file the user
    // keeps elsewhere.
    EXPECT_TRUE(fs::is_symlink(HiveFilePath()));
    EXPECT_NE(ReadWholeFile(kept).find("\"Left\"=dword:00000007"), std::string::npos);
    // Neither a lock file nor a temporary file may stay beside the target.
    EXPECT_EQ(FilesBeside(kept), (std::vector<std::string>{"spindo.reg"}));
}

TEST(HiveFileTest, ASaveRemovesTemporaryFilesThatCutShortSavesLeft) {
    WriteWholeFile(HiveFilePath(), Header());
    // The ending after ".tmp-" has six characters here and goes away; the one below has seven and
    // must stay.
    WriteWholeFile(HiveFilePath().string() + ".tmp-Ab12Cd", "half a save");
    WriteWholeFile(HiveFilePath().string() + ".tmp-notours", "someone else's");
    TRegistry registry;
    // Creating the key causes the save that clears up.
    ASSERT_TRUE(registry.OpenKey("\\Software", true));
    EXPECT_EQ(FilesBeside(HiveFilePath()),
              (std::vector<std::string>{"user.reg", "user.reg.lock", "user.reg.tmp-notours"}));
}

TEST(HiveFileTest, TheFirstReadRemovesTemporaryFilesThatCutShortSavesLeft) {
    WriteWholeFile(HiveFilePath(), Header());
    WriteWholeFile(HiveFilePath().string() + ".tmp-Ab12Cd", "half a save");
    WriteWholeFile(HiveFilePath().string() + ".tmp-notours", "someone else's");
    TRegistry registry;
    EXPECT_FALSE(registry.KeyExists("\\Software"));
    EXPECT_EQ(FilesBeside(HiveFilePath()),
              (std::vector<std::string>{"user.reg", "user.reg.lock", "user.reg.tmp-notours"}));
}

TEST(HiveFileTest, AFileChangedSinceItWasReadIsReadAgain) {
    // Same size, same second: only the content tells the versions apart.
    for (char digit : {'1', '2', '3'}) {
        // Seven zeros and one digit always make eight hex digits, so the three files have the same
        // length.
        WriteWholeFile(HiveFilePath(),
                       Header() + "[HKEY_CURRENT_USER\\K]\n\"v\"=dword:0000000" + digit + "\n");
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey("\\K", false));
        EXPECT_EQ(registry.ReadInteger("v"), digit - '0');
    }
}

TEST(HiveFileTest, AnUpdateIsSeenByItsOwnReadsAndSavedOnlyWhenItEnds) {
    WriteWholeFile(HiveFilePath(), Header());
    const std::string before = ReadWholeFile(HiveFilePath());
    {
        TRegistry registry;
        // The update begins before the key is opened, so creating the key is held back as well as
        // the two values.
        registry.BeginUpdate();
        ASSERT_TRUE(registry.OpenKey("\\Software\\Zubo", true));
        registry.WriteInteger("Left", 3);
        registry.WriteString("LastDrive", "d:\\");
        EXPECT_EQ(registry.ReadInteger("Left"), 3);
        EXPECT_EQ(ReadWholeFile(HiveFilePath()), before);
        registry.EndUpdate();
    }
    const std::string saved = ReadWholeFile(HiveFilePath());
    EXPECT_NE(saved.find("\"Left\"=dword:00000003"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"LastDrive\""), std::string::npos) << saved;
    {
        TRegistry registry;
        registry.BeginUpdate();
        ASSERT_TRUE(registry.OpenKey("\\Software\\Zubo", false));
        // The accessor is destroyed without EndUpdate, so this value is dropped and the file keeps
        // its earlier text.
        registry.WriteInteger("Left", 4);
    }
    EXPECT_EQ(ReadWholeFile(HiveFilePath()), saved);
}

// Two panels read the same place and save it one after the other; the second
// moved across only, so its Top is the one both first read.
TEST(HiveFileTest, AnUpdateSavesEveryValueItWroteThoughAnotherSavedSinceItsView) {
    WriteWholeFile(HiveFilePath(), Header() +
                                       "[HKEY_CURRENT_USER\\Software\\Zubo\\Spindo2\\Window]\n"
                                       "\"Left\"=dword:0000000a\n\"Top\"=dword:00000014\n");
    auto writePlace = [](TRegistry& registry, int left, int top) {
        registry.BeginUpdate();
        if (!registry.OpenKey("\\Software\\Zubo\\Spindo2\\Window", true)) {
            throw ERegistryException("open");
        }
        registry.WriteInteger("Left", left);
        registry.WriteInteger("Top", top);
    };
    std::binary_semaphore firstWrote(0), secondWrote(0), firstSaved(0);
    std::thread first([&] {
        TRegistry registry;
        writePlace(registry, 30, 40);
        firstWrote.release();
        secondWrote.acquire();
        registry.EndUpdate();
        firstSaved.release();
    });
    firstWrote.acquire();
    TRegistry second;
    writePlace(second, 50, 20);
    secondWrote.release();
    firstSaved.acquire();
    second.EndUpdate();
    first.join();

    const std::string saved = ReadWholeFile(HiveFilePath());
    EXPECT_NE(saved.find("\"Left\"=dword:00000032\n\"Top\"=dword:00000014\n"), std::string::npos)
        << saved;
}

// Makes the hive file exactly size bytes long with one long text value.
void FillHiveFileTo(std::size_t size) {
    TRegistry registry;
    if (!registry.OpenKey("\\Filler", true)) throw ERegistryException("open");
    registry.WriteString("text", "");
    const std::size_t empty = fs::file_size(HiveFilePath());
    registry.WriteString("text", std::string(size - empty, 'x'));
}

TEST(HiveFileTest, ASaveAsLargeAsAReadTakesIsSavedAndReadAgain) {
    testing_support::ErrorReportRecorder recorder;
    FillHiveFileTo(platform::kMaxHiveFileSize);
    EXPECT_EQ(fs::file_size(HiveFilePath()), platform::kMaxHiveFileSize);

    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Filler", false));
    EXPECT_GT(registry.GetDataSize("text"), 4000000);
    EXPECT_TRUE(recorder.reports.empty());
    EXPECT_EQ(FilesBeside(HiveFilePath()), (std::vector<std::string>{"user.reg", "user.reg.lock"}));
}

// A fault of the save: it holds while the returned object lives.
struct SaveFault {
    const char* label;
    // Called when the file already exists. A shared_ptr<void> can own any kind of fault and still
    // runs the right cleanup when it is released.
    std::function<std::shared_ptr<void>(const fs::path& file)> make;
    // The system's error text, which the message carries in parentheses at its end.
    std::string reason;
};
void PrintTo(const SaveFault& param, std::ostream* out) { *out << param.label; }

class HiveFileSaveFault : public ::testing::TestWithParam<SaveFault> {};

TEST_P(HiveFileSaveFault, AnUpdateThatCannotBeSavedRaisesNamingTheFileAndSavesNothing) {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\Zubo\\Spindo2", true));
    registry.WriteString("LastDrive", "d:\\");
    {
        std::shared_ptr<void> fault = GetParam().make(HiveFilePath());
        const std::string before = ReadWholeFile(HiveFilePath());
        registry.BeginUpdate();
        registry.WriteInteger("Left", 1);
        registry.WriteString("LastDrive", "a much longer text than the file can take");
        try {
            registry.EndUpdate();
            FAIL() << "the save did not fail";
        } catch (const ERegistryException& error) {
            EXPECT_EQ(error.Message(), "Failed to save the settings in \"" +
                                           HiveFilePath().string() + "\" (" + GetParam().reason +
                                           ")");
        }
        EXPECT_EQ(ReadWholeFile(HiveFilePath()), before);
    }
    EXPECT_FALSE(registry.ValueExists("Left"));
    EXPECT_EQ(FilesBeside(HiveFilePath()), (std::vector<std::string>{"user.reg", "user.reg.lock"}));
}

// The mask drops the file type bits, so a regular file with mode 0100640 gives 0640. If stat
// fails, the zeroed structure gives 0 and the failure is recorded.
mode_t ModeOf(const fs::path& file) {
    struct stat status {};
    EXPECT_EQ(stat(file.c_str(), &status), 0) << file;
    return status.st_mode & 07777;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, HiveFileSaveFault,
    ::testing::Values(SaveFault{"FullDisk",
                                [](const fs::path& file) -> std::shared_ptr<void> {
                                    return std::make_shared<FileSizeLimit>(fs::file_size(file));
                                },
                                "File too large"},
                      // Made read-only by its user, in a folder a save could still replace it in.
                      SaveFault{"ReadOnlyFile",
                                [](const fs::path& file) -> std::shared_ptr<void> {
                                    EXPECT_EQ(chmod(file.c_str(), 0444), 0);
                                    return std::shared_ptr<void>(nullptr, [file](void*) {
                                        EXPECT_EQ(ModeOf(file), 0444u);
                                        chmod(file.c_str(), 0600);
                                    });
                                },
                                "Permission denied"},
                      // Saved, it would be a file that the next start sets aside.
                      SaveFault{"LargerThanAReadTakes",
                                [](const fs::path&) -> std::shared_ptr<void> {
                                    FillHiveFileTo(platform::kMaxHiveFileSize);
                                    return nullptr;
                                },
                                "File too large"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(HiveFileTest, ASaveKeepsThePermissionsOfTheFileItReplaces) {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software", true));
    // The first save has already made the file, so this mode must survive the second save, which
    // follows.
    ASSERT_EQ(chmod(HiveFilePath().c_str(), 0640), 0);
    registry.WriteInteger("x", 1);
    EXPECT_EQ(ModeOf(HiveFilePath()), 0640u);
    EXPECT_NE(ReadWholeFile(HiveFilePath()).find("\"x\"=dword:00000001"), std::string::npos);
}

TEST(HiveFileTest, NoKeyCanBeCreatedWhenTheConfigFolderCannotExist) {
    WriteWholeFile(TestHome() / "plain-file", "not a folder");
    // The path runs through a regular file, so no folder can be created below it.
    setenv("XDG_CONFIG_HOME", (TestHome() / "plain-file/config").c_str(), 1);
    TRegistry registry;
    // Asking for a key just says no, and creating one returns false; neither raises.
    EXPECT_FALSE(registry.KeyExists("\\Software"));
    EXPECT_FALSE(registry.OpenKey("\\Software", true));
}

}  // namespace
