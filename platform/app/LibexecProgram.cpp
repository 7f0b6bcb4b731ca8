/*
 * Finds a helper program from the location of the running executable, not from the working
 * directory or PATH, and tries that folder before the libexec one.
 */
#include "platform/app/LibexecProgram.h"

#include <unistd.h>

#include <filesystem>

namespace platform {

std::string LibexecProgram(const std::string& name) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without a readable /proc entry the location is unknown, so the search ends here.
    if (error) return {};
    const std::filesystem::path candidates[] = {
        self.parent_path() / name,
        (self.parent_path() / SPINDO_LIBEXEC_FROM_BINDIR / name).lexically_normal(),
    };
    for (const auto& candidate : candidates)
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    return {};
}

}  // namespace platform
