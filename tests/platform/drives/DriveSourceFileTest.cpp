// The files named as drives are the user's to name: a FIFO, a link to a device
// that never ends, a folder or a huge file must neither hold nor swamp the
// panel. Each is refused when the drive opens, naming the file and why.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>

#include "support/MciCalls.h"
#include "support/SimulatedDrives.h"
#include "support/TempHome.h"

namespace {

namespace fs = std::filesystem;

struct SourceKind {
    const char* label;
    const char* file;             // the name the source file has
    const char* prefix;           // before its path in SPINDO_DRIVES
    const char* says;             // the start of the message, before the file's name
    const char* shown = nullptr;  // the name as the message shows it, when not as it is
};

struct FileFault {
    const char* label;
    std::function<void(const fs::path&)> make;
    std::string why;  // the end of the message
};

constexpr std::size_t kLimit = 1024 * 1024;

const SourceKind kKinds[] = {
    {"StateFile", "disc.state", "sim:", "The simulated drive's state file \""},
    {"CueSheet", "album.cue", "", "The file \""},
    {"Toc", "album.toc", "", "The file \""},
    // Names hold any byte: a terminal's escapes, bytes that are no UTF-8, line ends.
    {"StateFileOfTerminalEscapes", "disc\x1b[2J\x1b[31m.state",
     "sim:", "The simulated drive's state file \"", "disc\\x1B[2J\\x1B[31m.state"},
    {"StateFileNotUtf8", "disc\xff\x9b.state", "sim:", "The simulated drive's state file \"",
     "disc\\xFF\\x9B.state"},
    {"CueSheetOfTwoLines", "two\nlines.cue", "", "The file \"", "two\\x0Alines.cue"},
};

const FileFault kFaults[] = {
    {"Fifo", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
     "cannot be used: it is a FIFO, not a regular file"},
    {"LinkToDevZero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
     "cannot be used: it is a character device, not a regular file"},
    {"Folder", [](const fs::path& p) { fs::create_directory(p); },
     "cannot be used: it is a folder, not a regular file"},
    {"LargerThanAnyRealOne",
     [](const fs::path& p) {
         std::ofstream out(p, std::ios::binary);
         out << std::string(kLimit + 1, '\n');
     },
     "cannot be used: it is 1048577 bytes long, more than the 1048576 bytes a cue sheet, TOC "
     "or drive state file can be"},
};

class DriveSourceFile : public testing_support::DriveTest,
                        public ::testing::WithParamInterface<std::tuple<SourceKind, FileFault>> {};

TEST_P(DriveSourceFile, IsRefusedWhenTheDriveOpensNamingTheFileAndWhy) {
    const auto& [kind, fault] = GetParam();
    const fs::path path = testing_support::TestHome() / kind.file;
    fault.make(path);
    testing_support::SetDrives(std::string("d=") + kind.prefix + path.string());
    alarm(60);  // an open that blocks ends the test run instead of hanging it

    const mci_calls::Opened opened = mci_calls::OpenCd("D:");
    alarm(0);

    ASSERT_NE(opened.error, 0u);
    const std::string shown =
        (testing_support::TestHome() / (kind.shown ? kind.shown : kind.file)).string();
    EXPECT_EQ(mci_calls::ErrorText(opened.error), kind.says + shown + "\" " + fault.why);
}

INSTANTIATE_TEST_SUITE_P(Faults, DriveSourceFile,
                         ::testing::Combine(::testing::ValuesIn(kKinds),
                                            ::testing::ValuesIn(kFaults)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).label) +
                                    std::get<1>(info.param).label;
                         });

}  // namespace
