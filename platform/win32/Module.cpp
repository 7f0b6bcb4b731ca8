/*
 * Finds the running program's path through the Linux link /proc/self/exe.
 */
#include "platform/win32/Module.h"

#include <cstring>
#include <filesystem>
#include <string>

DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
    if (hModule != nullptr || !lpFilename || nSize == 0) return 0;
    std::error_code error;
    const std::string path = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error || path.empty()) {
        lpFilename[0] = '\0';
        return 0;
    }
    // Keeps one place for the closing zero: with nSize 10, nine characters fit, while ten are cut
    // to nine and return 10.
    const DWORD length = static_cast<DWORD>(std::min<std::size_t>(path.size(), nSize - 1));
    std::memcpy(lpFilename, path.data(), length);
    lpFilename[length] = '\0';
    return path.size() < nSize ? length : nSize;
}
