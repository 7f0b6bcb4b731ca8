#pragma once
// The Win32 registry functions for HKEY_CURRENT_USER, on this platform's hive
// (platform/registry/HiveFile.h). Every call sees the hive file as it is now;
// every change is saved before the call returns, unless a transaction is open
// on the thread (platform/registry/HiveTransaction.h). The key
// SOFTWARE\Microsoft\Windows\CurrentVersion\Run is the user's XDG autostart
// folder: each value is one <name>.desktop entry there (AutostartFolder.h).

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "platform/win32/Types.h"
#include "platform/win32/WinError.h"

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;

inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(std::uintptr_t{0x80000001});

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;
inline constexpr DWORD REG_QWORD = 11;

inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;
inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Opens an existing key below hKey; ERROR_FILE_NOT_FOUND when there is none.
// Every access right is granted: the hive belongs to the user.
LONG RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);

// Opens the key, creating it and the missing keys above it; ERROR_CANTWRITE when
// the hive cannot be saved, ERROR_ACCESS_DENIED for a key inside the Run key.
LONG RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions,
                     REGSAM samDesired, LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
                     LPDWORD lpdwDisposition);

// Reads a value's type, size and data (null lpData asks for the size only);
// ERROR_FILE_NOT_FOUND when it does not exist, ERROR_MORE_DATA with the needed
// size in *lpcbData when the buffer is too small.
LONG RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                      LPBYTE lpData, LPDWORD lpcbData);

// Stores exactly cbData bytes of type dwType, replacing any value of that name;
// ERROR_CANTWRITE when the hive cannot be saved, leaving the old value.
LONG RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                    DWORD cbData);

// Removes a value; ERROR_FILE_NOT_FOUND when it does not exist, ERROR_ACCESS_DENIED
// when a log-on start entry stays (LastRegistryFileError tells why).
LONG RegDeleteValueA(HKEY hKey, LPCSTR lpValueName);

// Removes a key that has no subkeys; ERROR_ACCESS_DENIED when it has some.
LONG RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey);

// Names the subkey at dwIndex (in name order); ERROR_NO_MORE_ITEMS past the end,
// ERROR_MORE_DATA when the name does not fit in *lpcchName characters plus a zero.
LONG RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                   LPSTR lpClass, LPDWORD lpcchClass, PFILETIME lpftLastWriteTime);

// Counts a key's subkeys and values and the longest names and data. Keys carry
// no class, security descriptor or write time here: those come back empty.
LONG RegQueryInfoKeyA(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved,
                      LPDWORD lpcSubKeys, LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen,
                      LPDWORD lpcValues, LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen,
                      LPDWORD lpcbSecurityDescriptor, PFILETIME lpftLastWriteTime);

// Releases a handle from RegOpenKeyExA or RegCreateKeyExA.
LONG RegCloseKey(HKEY hKey);

namespace platform {

// The file and the reason of the last change of a log-on start entry that
// failed on this thread. Win32 keeps the last error per thread as a code
// (GetLastError); this also names the file, which a code alone cannot.
struct RegistryFileError {
    std::filesystem::path file;
    std::error_code reason;
};
RegistryFileError LastRegistryFileError();

}  // namespace platform
