/*
 * Gives tests direct access to registry values and to the file behind them. PutRawValue and
 * GetRawValue go through the registry calls under HKEY_CURRENT_USER, while the file helpers read
 * and write whole files as bytes, with HiveFilePath naming the hive's own.
 */
#include "support/RegistryFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/registry/HiveFile.h"

namespace testing_support {

void PutRawValue(const std::string& path, const std::string& name, DWORD type,
                 const std::string& data) {
    HKEY key = nullptr;
    // ASSERT_EQ leaves the function, so a key that failed to open is not used; the EXPECT_EQ below
    // goes on, so the key still gets closed.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The size is exactly that of data: a string value that should end in a zero byte must bring
    // it along.
    EXPECT_EQ(RegSetValueExA(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                             static_cast<DWORD>(data.size())),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

RawValue GetRawValue(const std::string& path, const std::string& name) {
    HKEY key = nullptr;
    RawValue value;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
        return value;
    }
    DWORD size = 0;
    DWORD type = REG_NONE;
    // The first query, without a buffer, only yields the size for the second. A missing key or
    // value returns the default RawValue.
    if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        std::string data(size, '\0');
        RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                         &size);
        value = {type, data};
    }
    RegCloseKey(key);
    return value;
}

std::filesystem::path HiveFilePath() { return platform::HiveFile::ForCurrentUser().Path(); }

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void WriteWholeFile(const std::filesystem::path& path, const std::string& content) {
    // An output stream creates the file but not its folders.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

}  // namespace testing_support
