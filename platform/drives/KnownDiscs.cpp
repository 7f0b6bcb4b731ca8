#include "platform/drives/KnownDiscs.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <fstream>

namespace platform {

std::optional<std::uint64_t> KernelMediaSequence(const std::string& device,
                                                 const std::filesystem::path& sysfs) {
    struct stat status {};
    if (stat(device.c_str(), &status) != 0 || !S_ISBLK(status.st_mode)) return std::nullopt;
    const std::string number =
        std::to_string(major(status.st_rdev)) + ":" + std::to_string(minor(status.st_rdev));
    std::ifstream file(sysfs / "dev" / "block" / number / "diskseq");
    std::uint64_t sequence = 0;
    if (!(file >> sequence)) return std::nullopt;
    return sequence;
}

void KnownDiscs::Forget(const std::string& device) {
    const std::lock_guard lock(mutex_);
    entries_.erase(device);
}

KnownDisc KnownDiscs::Find(const std::string& device, std::uint64_t sequence) const {
    const std::lock_guard lock(mutex_);
    const auto found = entries_.find(device);
    if (found == entries_.end() || found->second.sequence != sequence) return {};
    return found->second.known;
}

KnownDiscs& DriveDiscs() {
    static KnownDiscs discs([](const std::string& device) { return KernelMediaSequence(device); });
    return discs;
}

}  // namespace platform
