// The Run key is the XDG autostart folder: each value a Desktop Entry file.

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "platform/registry/DesktopEntry.h"
#include "platform/registry/WinReg.h"
#include "support/Players.h"
#include "support/Programs.h"
#include "support/RegistryFiles.h"
#include "support/TempHome.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadWholeFile;
using testing_support::TestHome;
using testing_support::WriteWholeFile;

// The path has no leading backslash because the calls below take it relative to HKEY_CURRENT_USER.
const char* const kRun = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The variable is read on each call and must be set, because a path cannot be made from a null
// pointer. The extension is appended as text, so a dot inside the name stays part of it.
fs::path EntryFile(const std::string& name) {
    return fs::path(getenv("XDG_CONFIG_HOME")) / "autostart" / (name + ".desktop");
}

// A failed open is recorded as a failure, but the test goes on with whatever handle it got. The
// caller must close the handle with RegCloseKey.
HKEY OpenRun() {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kRun, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    return key;
}

// The size passed on leaves out the terminating zero: "/x" is written as 2 bytes and an empty text
// as 0 bytes.
LONG SetText(HKEY key, const char* name, const std::string& text) {
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.data()),
                          static_cast<DWORD>(text.size()));
}

// With no buffers for type, data or size, the call only asks whether the value is there. Any
// error, not just ERROR_FILE_NOT_FOUND, counts as missing.
bool Exists(HKEY key, const char* name) {
    return RegQueryValueExA(key, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

struct AwkwardPath {
    const char* label;
    std::string path;
    std::string execLine;  // as it stands in the file
};
// GoogleTest finds this function through the type of its argument and prints the label instead of
// the raw bytes of the parameter.
void PrintTo(const AwkwardPath& param, std::ostream* out) { *out << param.label; }

class AutostartExec : public ::testing::TestWithParam<AwkwardPath> {};

TEST_P(AutostartExec, IsQuotedAndEscapedAndReadsBackAsThePath) {
    HKEY run = OpenRun();
    ASSERT_EQ(SetText(run, "Spindo2", GetParam().path), ERROR_SUCCESS);

    // Comparing the whole file also fixes the order of its lines and shows that no further key is
    // written.
    EXPECT_EQ(ReadWholeFile(EntryFile("Spindo2")),
              "[Desktop Entry]\nType=Application\nName=Spindo2\n" + GetParam().execLine + "\n");
    // The buffer has one byte more than the path: 16 for the 15 bytes of "/usr/bin/spindo". A
    // terminating zero handed back with the data would therefore fit, make size 16 and fail the
    // comparison below.
    std::string data(GetParam().path.size() + 1, '\0');
    DWORD size = static_cast<DWORD>(data.size());
    DWORD type = 0;
    ASSERT_EQ(RegQueryValueExA(run, "Spindo2", nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                               &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(data.substr(0, size), GetParam().path);
    RegCloseKey(run);
}

// The Desktop Entry rules: the path as one quoted argument with `"`, '`', '$'
// and '\' escaped by a backslash and '%' doubled; then every backslash doubled
// again, because the file's string escapes are undone before the quoting. GLib
// looks for the program before it undoes "%%": a path with '%' goes to env.
INSTANTIATE_TEST_SUITE_P(
    Paths, AutostartExec,
    ::testing::Values(
        AwkwardPath{"Plain", "/usr/bin/spindo", R"(Exec="/usr/bin/spindo")"},
        AwkwardPath{"Spaces", "/opt/My Apps/spin do", R"(Exec="/opt/My Apps/spin do")"},
        AwkwardPath{"Quote", R"(/opt/say "hi"/spindo)", R"(Exec="/opt/say \\"hi\\"/spindo")"},
        AwkwardPath{"Dollar", "/opt/$HOME/spindo", R"(Exec="/opt/\\$HOME/spindo")"},
        AwkwardPath{"Backtick", "/opt/`id`/spindo", R"(Exec="/opt/\\`id\\`/spindo")"},
        AwkwardPath{"Percent", "/opt/100%u/spindo", R"(Exec=/usr/bin/env "/opt/100%%u/spindo")"},
        AwkwardPath{"Backslash", R"(/opt/a\b/spindo)", R"(Exec="/opt/a\\\\b/spindo")"},
        AwkwardPath{"SingleQuoteAndSemicolon", "/opt/it's;x/spindo",
                    R"(Exec="/opt/it's;x/spindo")"}),
    [](const auto& info) { return std::string(info.param.label); });

// Starts the entry the way the GNOME desktop does.
bool LaunchWithGio(const fs::path& entry) {
    // The single quotes carry the entry's path through the shell unchanged, so that path must not
    // hold a single quote itself.
    std::string command = "gio launch '" + entry.string() + "' >/dev/null 2>&1";
    return system(command.c_str()) == 0;
}

TEST(AutostartTest, TheDesktopStartsExactlyTheProgramAtAnAwkwardPath) {
    ASSERT_TRUE(testing_support::ProgramInstalled("gio", "libglib2.0-bin"));
    ASSERT_TRUE(testing_support::ProgramInstalled("desktop-file-validate", "desktop-file-utils"));
    // One folder name gathers the space and the characters that the Exec line must escape or
    // double.
    fs::path folder = TestHome() / R"(we ird "q" $x `y` \b 100%u)";
    fs::create_directories(folder);
    fs::path program = folder / "spin do";
    // The marker lies outside the awkward folder, so single quotes are enough for it in the
    // script. The script prints $0 through '%s', which keeps the backslash and the percent sign in
    // its own path from being read as a format.
    fs::path marker = TestHome() / "started";
    // The marker appears whole, so that the test never reads it half written.
    WriteWholeFile(program, "#!/bin/sh\nprintf '%s' \"$0\" > '" + marker.string() +
                                ".part' && mv '" + marker.string() + ".part' '" + marker.string() +
                                "'\n");
    // Without the execute permission the desktop could not start the script.
    fs::permissions(program, fs::perms::owner_all);
    HKEY run = OpenRun();
    ASSERT_EQ(SetText(run, "Spindo2", program.string()), ERROR_SUCCESS);
    RegCloseKey(run);

    ASSERT_TRUE(LaunchWithGio(EntryFile("Spindo2"))) << ReadWholeFile(EntryFile("Spindo2"));
    std::string validate = "desktop-file-validate '" + EntryFile("Spindo2").string() + "'";
    EXPECT_EQ(system(validate.c_str()), 0);
    // gio starts the program without waiting for it.
    ASSERT_TRUE(
        testing_support::WaitUntil([&] { return fs::exists(marker); }, std::chrono::seconds(60)));
    // $0 is the path the script was started by, so equality shows that each layer of quoting and
    // escaping was undone exactly once.
    EXPECT_EQ(ReadWholeFile(marker), program.string());
}

TEST(AutostartTest, AnEntryTheDesktopDisabledDoesNotExistUntilRewritten) {
    struct Case {
        const char* label;
        std::string lines;
        // What a query of the value must answer; the file itself is there in every case.
        bool exists;
    };
    const Case cases[] = {
        {"enabled", "", true},
        {"hidden", "Hidden=true\n", false},
        {"gnome-disabled", "X-GNOME-Autostart-enabled=false\n", false},
        {"hidden as GLib reads 1", "Hidden=1\n", false},
        {"gnome-disabled as GLib reads 0", "X-GNOME-Autostart-enabled=0\n", false},
        {"shown as GLib reads 0", "Hidden=0\n", true},
        {"gnome-enabled", "X-GNOME-Autostart-enabled=true\nHidden=false\n", true},
        {"other group", "[Desktop Action x]\nHidden=true\n", true},
    };
    HKEY run = OpenRun();
    for (const Case& c : cases) {
        // The file is replaced while run stays open, so each query must look at the file as it is
        // now. In the last case Hidden belongs to another group and must not count.
        WriteWholeFile(
            EntryFile("Spindo2"),
            "[Desktop Entry]\nType=Application\nName=x\nExec=/other/program\n" + c.lines);
        EXPECT_EQ(Exists(run, "Spindo2"), c.exists) << c.label;
    }
    WriteWholeFile(EntryFile("Spindo2"), "[Desktop Entry]\nExec=/x\nHidden=true\n");
    // To the registry calls a disabled entry is missing, so deleting it fails like deleting an
    // absent value although its file exists.
    EXPECT_EQ(RegDeleteValueA(run, "Spindo2"), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(SetText(run, "Spindo2", "/usr/bin/spindo"), ERROR_SUCCESS);
    EXPECT_TRUE(Exists(run, "Spindo2"));
    // Writing replaces the whole entry: a Hidden line carried over would leave the new value
    // disabled.
    EXPECT_EQ(ReadWholeFile(EntryFile("Spindo2")).find("Hidden"), std::string::npos);
    RegCloseKey(run);
}

// The Run value's text as the program reads it; nothing when it does not exist.
std::optional<std::string> QueryText(HKEY key, const char* name) {
    DWORD size = 0;
    if (RegQueryValueExA(key, name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    std::string text(size, '\0');
    if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()),
                         &size) != ERROR_SUCCESS)
        return std::nullopt;
    text.resize(text.find('\0') == std::string::npos ? size : text.find('\0'));
    return text;
}

// The entry as GLib reads it, through a program of the test's own built
// against GLib: the command the desktop starts, nothing when it ignores the
// file or the entry is disabled.
std::optional<std::string> GlibReading(const fs::path& file) {
    // The test's own folders hold no quote.
    const std::string command =
        std::string("'") + SPINDO_GLIB_ENTRY_READER + "' '" + file.string() + "'";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (size_t got = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, got);
        EXPECT_EQ(pclose(pipe), 0);
    }
    if (out.rfind("enabled\n", 0) != 0) return std::nullopt;
    std::string exec = out.substr(std::string("enabled\n").size());
    if (!exec.empty() && exec.back() == '\n') exec.pop_back();
    return platform::ProgramOfExec(exec).value_or(exec);
}

TEST(AutostartTest, AnEntryIsReadAsGlibReadsIt) {
    struct Case {
        const char* label;
        std::string file;
        std::optional<std::string> command;  // nothing: the entry does not exist
    };
    const std::string head = "[Desktop Entry]\nType=Application\nName=Spindo2\n";
    const Case cases[] = {
        {"the last of two Hidden", head + "Exec=/a\nHidden=false\nHidden=true\n", std::nullopt},
        {"the last of two Hidden, shown", head + "Exec=/a\nHidden=true\nHidden=false\n", "/a"},
        {"the last of two Exec", head + "Exec=/a\nExec=/b\n", "/b"},
        {"a group given twice is one", head + "Exec=/a\n[Other]\nX=1\n[Desktop Entry]\nHidden=1\n",
         std::nullopt},
        {"a stray line: refused", head + "Exec=/a\nthis is no key\n", std::nullopt},
        {"a key before any group: refused", "Exec=/a\n" + head, std::nullopt},
        {"an unclosed group: refused", "[Desktop Entry\nExec=/a\n", std::nullopt},
        {"blanks around the key and the equals sign", head + "  Exec = /a\n Hidden =true\n",
         std::nullopt},
        {"blanks after a boolean", head + "Exec=/a\nHidden=true  \n", std::nullopt},
        {"a boolean of another case is none", head + "Exec=/a\nHidden=True\n", "/a"},
        {"lines ending in CR LF", "[Desktop Entry]\r\nType=Application\r\nExec=/a\r\n", "/a"},
        {"comments and blank lines", "# made by hand\n\n" + head + "\n# off?\nExec=/a\n", "/a"},
        {"a quoted path with escapes", head + "Exec=\"/my \\\\\"x\\\\\" dir/p\"\n",
         "/my \"x\" dir/p"},
        {"an escape GLib does not know stands as it is", head + "Exec=/a\\q\n", "/a\\q"},
        {"keys of another group", head + "Exec=/a\n[Desktop Action x]\nHidden=true\n", "/a"},
    };
    HKEY run = OpenRun();
    for (const Case& c : cases) {
        WriteWholeFile(EntryFile("Spindo2"), c.file);
        EXPECT_EQ(QueryText(run, "Spindo2"), c.command) << c.label;
        EXPECT_EQ(GlibReading(EntryFile("Spindo2")), c.command) << c.label << " (GLib)";
    }
    RegCloseKey(run);
}

TEST(AutostartTest, EachValueIsItsOwnFileFoundWhateverTheCase) {
    HKEY run = OpenRun();
    ASSERT_EQ(SetText(run, "Spindo2", "/usr/bin/spindo"), ERROR_SUCCESS);
    ASSERT_EQ(SetText(run, "Other", "/usr/bin/other"), ERROR_SUCCESS);
    // The file is named Spindo2.desktop. Opening a file by the requested spelling would miss it
    // wherever file names distinguish case.
    EXPECT_TRUE(Exists(run, "SPINDO2"));
    DWORD values = 0;
    // The eighth argument receives the number of values, here one for each entry file.
    ASSERT_EQ(RegQueryInfoKeyA(run, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                               nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(values, 2u);

    EXPECT_EQ(RegDeleteValueA(run, "spindo2"), ERROR_SUCCESS);
    EXPECT_FALSE(fs::exists(EntryFile("Spindo2")));
    EXPECT_TRUE(fs::exists(EntryFile("Other")));
    EXPECT_EQ(RegDeleteValueA(run, "Spindo2"), ERROR_FILE_NOT_FOUND);
    // A slash would put the file into a subfolder, as autostart/a/b.desktop, so such a name is
    // refused.
    EXPECT_EQ(SetText(run, "a/b", "/x"), ERROR_INVALID_PARAMETER);
    RegCloseKey(run);
}

TEST(AutostartTest, TheRunKeyCannotBeOpenedWhenTheFolderCannotBeCreated) {
    // A regular file takes the folder's name, so no folder can be created there.
    WriteWholeFile(fs::path(getenv("XDG_CONFIG_HOME")) / "autostart", "a file, not a folder");
    HKEY key = nullptr;
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, kRun, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    EXPECT_NE(RegCreateKeyExA(HKEY_CURRENT_USER, kRun, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
}

TEST(AutostartTest, AskingForAnEntryCreatesNoFolderAndWritingOneDoes) {
    const fs::path folder = EntryFile("Spindo2").parent_path();
    // The key opens although its folder does not exist yet. The folder check below would fail if
    // opening or querying created it.
    HKEY run = OpenRun();
    EXPECT_FALSE(Exists(run, "Spindo2"));
    EXPECT_FALSE(fs::exists(folder));
    ASSERT_EQ(SetText(run, "Spindo2", "/usr/bin/spindo"), ERROR_SUCCESS);
    EXPECT_TRUE(Exists(run, "Spindo2"));
    RegCloseKey(run);
}

TEST(AutostartTest, AProgramFileDeletedWhileItRanOrARelativePathIsNeverWritten) {
    HKEY run = OpenRun();
    const fs::path replaced = TestHome() / "spindo";
    WriteWholeFile(replaced, "the upgraded program");
    // Linux adds " (deleted)" to the path of a running program whose file is gone. The first path
    // therefore names no file, although one without the suffix exists; the second is relative and
    // the third empty.
    for (const std::string& path :
         {replaced.string() + " (deleted)", std::string("spindo"), std::string()}) {
        EXPECT_NE(SetText(run, "Spindo2", path), ERROR_SUCCESS) << path;
        EXPECT_FALSE(fs::exists(EntryFile("Spindo2"))) << path;
    }
    // A file whose real name ends that way is a program like any other.
    WriteWholeFile(TestHome() / "odd (deleted)", "#!/bin/sh\n");
    // The suffix alone is no reason to refuse: here a file with that full name exists.
    EXPECT_EQ(SetText(run, "Spindo2", (TestHome() / "odd (deleted)").string()), ERROR_SUCCESS);
    RegCloseKey(run);
}

TEST(AutostartTest, TheRunKeyHoldsNoSubkeysAndCannotBeDeleted) {
    HKEY key = nullptr;
    std::string inside = std::string(kRun) + "\\Sub";
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, inside.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, kRun), ERROR_ACCESS_DENIED);
    // The refused calls must not reach the ordinary registry storage either, so no hive file
    // appears.
    EXPECT_FALSE(fs::exists(testing_support::HiveFilePath()));
}

TEST(DesktopEntryTest, SplitExecUndoesTheQuotingOfEachArgument) {
    EXPECT_EQ(platform::SplitExec(R"("/a b/c" -x "\"q\" \$ \` \\" 100%%)"),
              (std::vector<std::string>{"/a b/c", "-x", R"("q" $ ` \)", "100%"}));
    // A missing closing quote yields no list at all, not the arguments read so far.
    EXPECT_EQ(platform::SplitExec(R"("unclosed)"), std::nullopt);
}

}  // namespace
