#include "platform/drives/DeviceNodes.h"

#include <sys/stat.h>

#include <algorithm>

namespace platform {

DeviceNodes BlockDeviceNodes(const std::filesystem::path& folder) {
    DeviceNodes nodes;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        struct stat status {};
        if (stat(entry.path().c_str(), &status) == 0 && S_ISBLK(status.st_mode))
            nodes.emplace_back(entry.path().filename().string(), status.st_rdev);
    }
    std::sort(nodes.begin(), nodes.end());
    return nodes;
}

std::vector<std::string> DriveDiscovery::Drives() {
    DeviceNodes nodes = nodes_();
    const std::lock_guard lock(mutex_);
    if (!probed_ || nodes != probedNodes_) {
        drives_ = probe_();
        probedNodes_ = std::move(nodes);
        probed_ = true;
    }
    return drives_;
}

}  // namespace platform
