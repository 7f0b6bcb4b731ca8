#pragma once
// Helpers for tests of the registry: raw values stored through the Win32
// functions, and the files behind the hive.

#include <filesystem>
#include <string>

#include "platform/registry/WinReg.h"

namespace testing_support {

// Stores data of any type under the key at path (below HKEY_CURRENT_USER, no
// leading backslash), creating the key. Fails the test when that fails.
void PutRawValue(const std::string& path, const std::string& name, DWORD type,
                 const std::string& data);

// The raw type and data of a value; type REG_NONE and "<missing>" when absent.
struct RawValue {
    DWORD type = REG_NONE;
    std::string data = "<missing>";
    bool operator==(const RawValue&) const = default;
};
RawValue GetRawValue(const std::string& path, const std::string& name);

// The current user's hive file.
std::filesystem::path HiveFilePath();

// The whole content of a file; "" when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

// Replaces a file's content, creating the folders above it.
void WriteWholeFile(const std::filesystem::path& path, const std::string& content);

}  // namespace testing_support
