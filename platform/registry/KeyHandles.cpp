/*
 * Maps open registry handles to key paths and works out which path and store a call refers to. One
 * process-wide table, guarded by its mutex, holds the handles that OpenHandle issues and
 * CloseHandle removes. HKEY_CURRENT_USER is answered without the table, so it needs no opening and
 * CloseHandle returns false for it.
 */
#include "platform/registry/KeyHandles.h"

#include <cstdint>
#include <map>
#include <mutex>

#include "platform/registry/Hive.h"

namespace platform {
namespace {

constexpr std::string_view kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

struct HandleTable {
    std::mutex mutex;
    std::map<std::uintptr_t, KeyRef> keys;
    std::uintptr_t next = 0x100;
};

HandleTable& Handles() {
    static HandleTable table;
    return table;
}

}  // namespace

std::optional<KeyRef> LookUpKey(HKEY hKey) {
    if (hKey == HKEY_CURRENT_USER) return KeyRef{};
    HandleTable& table = Handles();
    std::lock_guard lock(table.mutex);
    auto found = table.keys.find(reinterpret_cast<std::uintptr_t>(hKey));
    if (found == table.keys.end()) return std::nullopt;
    // Returned as a copy, so it stays usable after the lock is released and another thread closes
    // the handle.
    return found->second;
}

ResolvedKey ResolveKey(HKEY hKey, LPCSTR subKey) {
    auto base = LookUpKey(hKey);
    if (!base) return {ERROR_INVALID_HANDLE, {}, {}};
    std::string_view sub = subKey ? subKey : "";
    // Only one trailing backslash is dropped: with base "Software", the subkey "App\" gives
    // "Software\App".
    if (sub.ends_with('\\')) sub.remove_suffix(1);
    if (sub.empty()) return {ERROR_SUCCESS, *base, base->path};
    if (!IsValidKeyPath(sub)) return {ERROR_BAD_PATHNAME, *base, {}};
    std::string path = base->path.empty() ? std::string(sub) : base->path + '\\' + std::string(sub);
    return {ERROR_SUCCESS, *base, path};
}

std::optional<KeyStore> StoreOf(std::string_view path) {
    if (SameName(path, kRunKey)) return KeyStore::Autostart;
    // The backslash test keeps a sibling such as "...\RunOnce" in the hive; the size test must
    // come first so that the index is in range.
    bool insideRun = path.size() > kRunKey.size() && path[kRunKey.size()] == '\\' &&
                     SameName(path.substr(0, kRunKey.size()), kRunKey);
    if (insideRun) return std::nullopt;
    return KeyStore::Hive;
}

HKEY OpenHandle(KeyRef key) {
    HandleTable& table = Handles();
    std::lock_guard lock(table.mutex);
    std::uintptr_t handle = table.next;
    // The counter only moves forward, so closing a handle does not free its number for the next
    // key.
    table.next += 4;
    table.keys.emplace(handle, std::move(key));
    return reinterpret_cast<HKEY>(handle);
}

bool CloseHandle(HKEY handle) {
    HandleTable& table = Handles();
    std::lock_guard lock(table.mutex);
    return table.keys.erase(reinterpret_cast<std::uintptr_t>(handle)) == 1;
}

}  // namespace platform
