/*
 * Finds the folder for a user's configuration from the environment first, then from the password
 * database, and as a last resort under the root folder.
 */
#include "platform/xdg/ConfigHome.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace platform {
namespace {

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        return found->pw_dir;
    }
    return "/";
}

}  // namespace

std::filesystem::path ConfigHome() {
    const char* configured = std::getenv("XDG_CONFIG_HOME");
    // An empty value fails this test as a relative one does, and both lead to the fallback.
    if (configured && std::filesystem::path(configured).is_absolute()) return configured;
    return HomeFolder() / ".config";
}

}  // namespace platform
