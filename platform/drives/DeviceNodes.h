#pragma once
// Finding the CD drives costs commands: libcdio opens every candidate device
// node to ask whether it is a CD drive, and each open of a drive makes the
// kernel ask the drive for its media events. The drives found are kept for
// as long as the block device nodes stay the same: a drive that comes or goes
// adds or takes away its node.

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The block device nodes in `folder` (links followed), by name and device
// number, in name order.
using DeviceNodes = std::vector<std::pair<std::string, unsigned long>>;
DeviceNodes BlockDeviceNodes(const std::filesystem::path& folder);

class DriveDiscovery {
public:
    DriveDiscovery(std::function<DeviceNodes()> nodes,
                   std::function<std::vector<std::string>()> probe)
        : nodes_(std::move(nodes)), probe_(std::move(probe)) {}

    // The drives, probed again only when the nodes changed since the last probe.
    std::vector<std::string> Drives();

private:
    std::function<DeviceNodes()> nodes_;
    std::function<std::vector<std::string>()> probe_;
    std::mutex mutex_;
    bool probed_ = false;
    DeviceNodes probedNodes_;
    std::vector<std::string> drives_;
};

}  // namespace platform
