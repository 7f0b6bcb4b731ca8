#include "platform/drives/PrivateFiles.h"

#include <unistd.h>

#include <filesystem>

namespace platform {
namespace {

// Where the player is installed relative to bin, as the build states it.
const std::filesystem::path kPrivateFolderFromBindir =
    std::filesystem::path(SPINDO_CDPLAYER_FROM_BINDIR).parent_path();

}  // namespace

std::string PrivateFile(const char* name, int mode) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const std::filesystem::path candidates[] = {
        self.parent_path() / name,
        (self.parent_path() / kPrivateFolderFromBindir / name).lexically_normal(),
    };
    for (const auto& candidate : candidates)
        if (access(candidate.c_str(), mode) == 0) return candidate.string();
    return {};
}

}  // namespace platform
