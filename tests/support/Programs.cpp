/*
 * Looks for an executable file of the given name in the folders of PATH, in order, and words the
 * failure so that it tells how to install it.
 */
#include "support/Programs.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace testing_support {

::testing::AssertionResult ProgramInstalled(const std::string& program,
                                            const std::string& package) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / program;
        // An empty entry, as in "/usr/bin::/bin", is skipped; an unset PATH gives no folders and
        // so the failure.
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) {
            return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure()
           << program << " is not installed: it comes with the Debian package " << package
           << " (scripts/install-deps.sh test installs it)";
}

}  // namespace testing_support
