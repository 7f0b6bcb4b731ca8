/*
 * Turns handle-based calls into operations on a store picked by key path. Opening and creating
 * resolve the parent handle and subkey to a path, choose its store and hand out a handle that
 * remembers both. The value and enumeration calls look that pair up and go straight to the store,
 * while deleting a key resolves its path without needing a handle to it. No key data is kept here
 * between calls; results leave through the caller's out parameters.
 */
#include "platform/registry/WinReg.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/registry/KeyHandles.h"
#include "platform/registry/RegistryStore.h"

using platform::Bytes;
using platform::HiveValue;
using platform::KeyContents;
using platform::StoreFor;

namespace {

// A null name means the same as an empty one, the key's unnamed value; a string_view must not be
// built from null.
std::string_view NameOf(LPCSTR name) { return name ? name : ""; }

LONG OpenOrCreate(HKEY hKey, LPCSTR lpSubKey, bool create, PHKEY phkResult,
                  LPDWORD lpdwDisposition) {
    if (!phkResult) return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    platform::ResolvedKey resolved = platform::ResolveKey(hKey, lpSubKey);
    if (resolved.error != ERROR_SUCCESS) return resolved.error;
    auto store = platform::StoreOf(resolved.path);
    // A path without a store can't be created, so creating is denied, while opening merely finds
    // nothing.
    if (!store) return create ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND;
    bool created = false;
    if (LONG result = StoreFor(*store).Open(resolved, create, created); result != ERROR_SUCCESS)
        return result;
    // The handle is made last, so no failure above leaves one open, and *phkResult stays null on
    // those paths.
    if (lpdwDisposition) *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *phkResult = platform::OpenHandle({resolved.path, *store});
    return ERROR_SUCCESS;
}

}  // namespace

LONG RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD, REGSAM, PHKEY phkResult) {
    return OpenOrCreate(hKey, lpSubKey, false, phkResult, nullptr);
}

LONG RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD, LPSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES,
                     PHKEY phkResult, LPDWORD lpdwDisposition) {
    return OpenOrCreate(hKey, lpSubKey, true, phkResult, lpdwDisposition);
}

LONG RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData,
                      LPDWORD lpcbData) {
    auto key = platform::LookUpKey(hKey);
    if (!key) return ERROR_INVALID_HANDLE;
    if (lpData && !lpcbData) return ERROR_INVALID_PARAMETER;
    HiveValue value;
    LONG found = StoreFor(key->store).QueryValue(key->path, NameOf(lpValueName), value);
    if (found != ERROR_SUCCESS) return found;
    if (lpType) *lpType = value.type;
    if (!lpcbData) return ERROR_SUCCESS;
    auto size = static_cast<DWORD>(value.data.size());
    // *lpcbData is both input and output: the buffer's size has to be read before the data's size
    // replaces it. With room for 4 bytes and 10 stored, the caller gets 10 and ERROR_MORE_DATA,
    // and nothing is copied.
    DWORD room = *lpcbData;
    *lpcbData = size;
    if (!lpData) return ERROR_SUCCESS;
    if (room < size) return ERROR_MORE_DATA;
    std::copy(value.data.begin(), value.data.end(), lpData);
    return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData,
                    DWORD cbData) {
    auto key = platform::LookUpKey(hKey);
    if (!key) return ERROR_INVALID_HANDLE;
    std::string_view name = NameOf(lpValueName);
    // Null data is accepted only with a zero count, which stores an empty value; this must precede
    // building the byte range from the pointer.
    if ((!lpData && cbData > 0) || !platform::IsValidValueName(name)) {
        return ERROR_INVALID_PARAMETER;
    }
    HiveValue value{dwType, Bytes(lpData, lpData + cbData)};
    // Data that doesn't suit its type is refused before the store is touched, so an existing value
    // survives.
    if (!platform::IsValidData(dwType, value.data)) return ERROR_NO_UNICODE_TRANSLATION;
    return StoreFor(key->store).SetValue(key->path, name, value);
}

LONG RegDeleteValueA(HKEY hKey, LPCSTR lpValueName) {
    auto key = platform::LookUpKey(hKey);
    if (!key) return ERROR_INVALID_HANDLE;
    return StoreFor(key->store).DeleteValue(key->path, NameOf(lpValueName));
}

LONG RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey) {
    platform::ResolvedKey resolved = platform::ResolveKey(hKey, lpSubKey);
    if (resolved.error != ERROR_SUCCESS) return resolved.error;
    auto store = platform::StoreOf(resolved.path);
    if (!store) return ERROR_FILE_NOT_FOUND;
    return StoreFor(*store).DeleteKey(resolved);
}

LONG RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD,
                   LPSTR lpClass, LPDWORD lpcchClass, PFILETIME lpftLastWriteTime) {
    auto key = platform::LookUpKey(hKey);
    if (!key) return ERROR_INVALID_HANDLE;
    KeyContents contents;
    if (LONG error = StoreFor(key->store).Read(key->path, contents); error != ERROR_SUCCESS)
        return error;
    const std::vector<std::string>& names = contents.subkeys;
    // Checked before the buffers, so a caller past the end learns that first; a key without
    // subkeys ends at index 0. The list is read anew on each call, so after subkey 0 is deleted
    // the former subkey 1 answers to index 0.
    if (dwIndex >= names.size()) return ERROR_NO_MORE_ITEMS;
    if (!lpName || !lpcchName) return ERROR_INVALID_PARAMETER;
    const std::string& name = names[dwIndex];
    // The terminating zero needs room too: "Run" fits in 4 characters but not in 3. On success the
    // length reported back leaves the zero out, so a loop must reset *lpcchName before each call.
    if (name.size() >= *lpcchName) return ERROR_MORE_DATA;
    std::memcpy(lpName, name.c_str(), name.size() + 1);
    *lpcchName = static_cast<DWORD>(name.size());
    if (lpClass && lpcchClass && *lpcchClass > 0) *lpClass = '\0';
    if (lpcchClass) *lpcchClass = 0;
    if (lpftLastWriteTime) *lpftLastWriteTime = {};
    return ERROR_SUCCESS;
}

LONG RegQueryInfoKeyA(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD, LPDWORD lpcSubKeys,
                      LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                      LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen,
                      LPDWORD lpcbSecurityDescriptor, PFILETIME lpftLastWriteTime) {
    auto key = platform::LookUpKey(hKey);
    if (!key) return ERROR_INVALID_HANDLE;
    KeyContents contents;
    if (LONG error = StoreFor(key->store).Read(key->path, contents); error != ERROR_SUCCESS)
        return error;
    auto set = [](LPDWORD out, std::size_t number) {
        if (out) *out = static_cast<DWORD>(number);
    };
    // Lengths exclude the terminating zero, so a name buffer for RegEnumKeyExA needs one more than
    // the longest; a key with no entries reports zeros.
    std::size_t longestSubkey = 0, longestName = 0, largestData = 0;
    for (const auto& name : contents.subkeys) longestSubkey = std::max(longestSubkey, name.size());
    for (const auto& [name, value] : contents.values) {
        longestName = std::max(longestName, name.size());
        largestData = std::max(largestData, value.data.size());
    }
    if (lpClass && lpcchClass && *lpcchClass > 0) *lpClass = '\0';
    set(lpcchClass, 0);
    set(lpcSubKeys, contents.subkeys.size());
    set(lpcbMaxSubKeyLen, longestSubkey);
    set(lpcbMaxClassLen, 0);
    set(lpcValues, contents.values.size());
    set(lpcbMaxValueNameLen, longestName);
    set(lpcbMaxValueLen, largestData);
    set(lpcbSecurityDescriptor, 0);
    if (lpftLastWriteTime) *lpftLastWriteTime = {};
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY hKey) {
    // The root is a fixed constant, not a handle from OpenHandle, so closing it succeeds and
    // leaves it usable.
    if (hKey == HKEY_CURRENT_USER) return ERROR_SUCCESS;
    return platform::CloseHandle(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
