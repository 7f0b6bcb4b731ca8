#pragma once
// The registry handles: what key each open HKEY names.

#include <optional>
#include <string>
#include <string_view>

#include "platform/registry/WinReg.h"

namespace platform {

// Where a key lives: in the hive file, or in the autostart folder (the Run key).
enum class KeyStore { Hive, Autostart };

struct KeyRef {
    std::string path;  // below HKEY_CURRENT_USER, components joined by '\'
    KeyStore store = KeyStore::Hive;
};

// A key path resolved against a handle, or the error that prevents it.
struct ResolvedKey {
    LONG error = ERROR_SUCCESS;
    KeyRef base;
    std::string path;
};

// The key that hKey names; nullopt when hKey is not an open handle or
// HKEY_CURRENT_USER.
std::optional<KeyRef> LookUpKey(HKEY hKey);

// The path of subKey below hKey (null or "" is hKey itself). A path that begins
// with '\' or has an empty or invalid name is ERROR_BAD_PATHNAME.
ResolvedKey ResolveKey(HKEY hKey, LPCSTR subKey);

// Which store holds the key at path; nullopt for a path inside the Run key,
// where no keys exist.
std::optional<KeyStore> StoreOf(std::string_view path);

// A new handle for key.
HKEY OpenHandle(KeyRef key);

// Releases handle; false when it is not an open handle.
bool CloseHandle(HKEY handle);

}  // namespace platform
