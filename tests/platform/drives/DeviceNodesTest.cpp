// The CD drives are found again only when the block device nodes change.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/drives/DeviceNodes.h"

namespace {

using platform::DeviceNodes;

TEST(DriveDiscoveryTest, TheDrivesAreProbedAgainOnlyWhenTheNodesChange) {
    DeviceNodes nodes{{"sda", 0x800}, {"sr0", 0xb00}};
    int probes = 0;
    platform::DriveDiscovery discovery([&] { return nodes; },
                                       [&] {
                                           ++probes;
                                           return std::vector<std::string>(probes, "/dev/sr0");
                                       });
    EXPECT_EQ(discovery.Drives().size(), 1u);
    EXPECT_EQ(discovery.Drives().size(), 1u);
    EXPECT_EQ(probes, 1);
    // A drive plugged in, a node that now names another device, a drive gone.
    const std::vector<DeviceNodes> changes{
        {{"sda", 0x800}, {"sr0", 0xb00}, {"sr1", 0xb01}},
        {{"sda", 0x800}, {"sr0", 0xb01}, {"sr1", 0xb01}},
        {{"sda", 0x800}},
    };
    for (const DeviceNodes& changed : changes) {
        const int before = probes;
        nodes = changed;
        discovery.Drives();
        discovery.Drives();
        EXPECT_EQ(probes, before + 1);
    }
    EXPECT_EQ(discovery.Drives().size(), 4u);
}

TEST(DriveDiscoveryTest, FilesAndFoldersAreNoDeviceNodes) {
    const std::filesystem::path folder = std::filesystem::path(std::getenv("HOME")) / "dev";
    std::filesystem::create_directories(folder / "disk");
    std::ofstream(folder / "sr0") << "not a drive";
    std::filesystem::create_symlink(folder / "sr0", folder / "cdrom");
    EXPECT_EQ(platform::BlockDeviceNodes(folder), DeviceNodes{});
    EXPECT_EQ(platform::BlockDeviceNodes(folder / "missing"), DeviceNodes{});
}

}  // namespace
