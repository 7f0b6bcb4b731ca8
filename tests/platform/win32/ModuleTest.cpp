/*
 * Checks GetModuleFileNameA against the path that Linux gives for the running program through
 * /proc/self/exe, including short buffers and an unknown module.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/win32/Module.h"

namespace {

std::string RunningProgram() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

TEST(ModuleTest, ProgramPathIsTheRunningExecutable) {
    char path[4096];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    EXPECT_EQ(std::string(path), RunningProgram());
    EXPECT_EQ(length, RunningProgram().size());
}

TEST(ModuleTest, ShortBufferGetsTheCutPathZeroTerminatedAndItsSize) {
    char path[6] = "xxxxx";
    // Five bytes hold four characters and the zero. The return value is the buffer size, not the
    // four characters copied, which is how a caller notices the cut.
    EXPECT_EQ(GetModuleFileNameA(nullptr, path, 5), 5u);
    EXPECT_EQ(std::string(path), RunningProgram().substr(0, 4));
}

TEST(ModuleTest, NoRoomOrAnotherModuleGivesNothing) {
    char path[16] = "unchanged";
    EXPECT_EQ(GetModuleFileNameA(nullptr, path, 0), 0u);
    EXPECT_EQ(std::string(path), "unchanged");
    // The buffer's address serves as a handle that is not null and names no module.
    EXPECT_EQ(GetModuleFileNameA(reinterpret_cast<HMODULE>(path), path, sizeof path), 0u);
}

}  // namespace
