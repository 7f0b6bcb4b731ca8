#pragma once
// Reading the hive file, bounded against files that are not settings at all,
// and without parsing again a file that has not changed since it was read.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/registry/HiveText.h"

namespace platform {

// The largest hive file read: far beyond any settings, small enough to read at once.
inline constexpr std::size_t kMaxHiveFileSize = 4 * 1024 * 1024;

// What the file holds: a hive (empty when there is no file), or why it holds
// none that can be used.
struct LoadedHive {
    std::shared_ptr<const ParsedHive> parsed;  // null when the file cannot be used
    std::string fault;
    // The file's bytes, kept only when lines were skipped: the copy set aside
    // before the file is rewritten.
    std::shared_ptr<const std::string> original;
    // Tells one version of the file from another: device, inode, size, change time.
    std::string version;
};

// Reads the file at path, following symbolic links. Only a regular file of at
// most kMaxHiveFileSize bytes is read, and opening never waits (a FIFO). A file
// whose version is the one read last time is not parsed again.
LoadedHive LoadHiveFile(const std::filesystem::path& path);

}  // namespace platform
