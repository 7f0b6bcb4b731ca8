#include "platform/registry/WinReg.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry/AutostartFolder.h"
#include "platform/registry/HiveFile.h"
#include "platform/registry/HiveTransaction.h"
#include "platform/registry/KeyHandles.h"

using platform::AutostartFolder;
using platform::Bytes;
using platform::Hive;
using platform::HiveChange;
using platform::HiveFile;
using platform::HiveTransaction;
using platform::HiveValue;
using platform::HiveValues;
using platform::KeyRef;
using platform::KeyStore;

namespace {

thread_local platform::RegistryFileError lastFileError;

std::string_view NameOf(LPCSTR name) { return name ? name : ""; }

Bytes TextBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// What an open key holds now.
struct KeyContents {
    HiveValues values;
    std::vector<std::string> subkeys;
};

// The hive as this thread sees it now: in its open transaction, or the file.
std::shared_ptr<const Hive> ReadHive() {
    if (HiveTransaction* transaction = HiveTransaction::Current()) {
        // The transaction outlives the call that reads its view.
        return {std::shared_ptr<const Hive>(), &transaction->View()};
    }
    return HiveFile::ForCurrentUser().Read();
}

// Reads an open key as it is now; ERROR_KEY_DELETED when it is gone.
LONG ReadKey(const KeyRef& key, KeyContents& contents) {
    if (key.store == KeyStore::Autostart) {
        AutostartFolder folder = AutostartFolder::ForCurrentUser();
        for (const std::string& name : folder.Names()) {
            if (auto command = folder.Command(name)) {
                contents.values[name] = {REG_SZ, TextBytes(*command)};
            }
        }
        return ERROR_SUCCESS;
    }
    std::shared_ptr<const Hive> hive = ReadHive();
    const HiveValues* values = hive->Values(key.path);
    if (!values) return ERROR_KEY_DELETED;
    contents.values = *values;
    contents.subkeys = hive->SubkeyNames(key.path);
    return ERROR_SUCCESS;
}

// A call's result on the hive as it is, and the change it makes, if any.
struct Decision {
    LONG result = ERROR_SUCCESS;
    std::optional<HiveChange> change;
};

// Decides a call on the hive when the open key at keyPath still exists, and
// makes its change: in this thread's open transaction, or saved at once.
template <typename Decide>
LONG ChangeHive(const std::string& keyPath, Decide decide) {
    auto decideIfOpen = [&](const Hive& hive) {
        return hive.KeyExists(keyPath) ? decide(hive) : Decision{ERROR_KEY_DELETED, {}};
    };
    if (HiveTransaction* transaction = HiveTransaction::Current()) {
        Decision decision = decideIfOpen(transaction->View());
        if (decision.change) transaction->Make(std::move(*decision.change));
        return decision.result;
    }
    LONG result = ERROR_SUCCESS;
    std::error_code error = HiveFile::ForCurrentUser().Update([&](Hive& hive) {
        Decision decision = decideIfOpen(hive);
        result = decision.result;
        if (decision.change) platform::ApplyHiveChange(hive, *decision.change);
        return decision.change.has_value();
    });
    return error ? ERROR_CANTWRITE : result;
}

LONG OpenOrCreate(HKEY hKey, LPCSTR lpSubKey, bool create, PHKEY phkResult,
                  LPDWORD lpdwDisposition) {
    if (!phkResult) return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    platform::ResolvedKey resolved = platform::ResolveKey(hKey, lpSubKey);
    if (resolved.error != ERROR_SUCCESS) return resolved.error;
    auto store = platform::StoreOf(resolved.path);
    if (!store) return create ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND;
    DWORD disposition = REG_OPENED_EXISTING_KEY;
    if (*store == KeyStore::Autostart) {
        if (!AutostartFolder::ForCurrentUser().Open()) return ERROR_ACCESS_DENIED;
    } else if (create) {
        // Inside a transaction nothing is saved yet, even where nothing could be:
        // the save at its end fails and says why, instead of the change being
        // dropped without a word.
        LONG result = ChangeHive(resolved.base.path, [&](const Hive& hive) -> Decision {
            if (hive.KeyExists(resolved.path)) return {};
            disposition = REG_CREATED_NEW_KEY;
            return {ERROR_SUCCESS, HiveChange{HiveChange::CreateKey, resolved.path, {}, {}}};
        });
        if (result != ERROR_SUCCESS) return result;
    } else {
        std::shared_ptr<const Hive> hive = ReadHive();
        if (!hive->KeyExists(resolved.base.path)) return ERROR_KEY_DELETED;
        if (!hive->KeyExists(resolved.path)) return ERROR_FILE_NOT_FOUND;
    }
    if (lpdwDisposition) *lpdwDisposition = disposition;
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
    std::optional<HiveValue> value;
    if (key->store == KeyStore::Autostart) {
        auto command = AutostartFolder::ForCurrentUser().Command(NameOf(lpValueName));
        if (command) value = HiveValue{REG_SZ, TextBytes(*command)};
    } else {
        std::shared_ptr<const Hive> hive = ReadHive();
        if (!hive->KeyExists(key->path)) return ERROR_KEY_DELETED;
        if (const HiveValue* found = hive->FindValue(key->path, NameOf(lpValueName))) {
            value = *found;
        }
    }
    if (!value) return ERROR_FILE_NOT_FOUND;
    if (lpType) *lpType = value->type;
    if (!lpcbData) return ERROR_SUCCESS;
    auto size = static_cast<DWORD>(value->data.size());
    DWORD room = *lpcbData;
    *lpcbData = size;
    if (!lpData) return ERROR_SUCCESS;
    if (room < size) return ERROR_MORE_DATA;
    std::copy(value->data.begin(), value->data.end(), lpData);
    return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData,
                    DWORD cbData) {
    auto key = platform::LookUpKey(hKey);
    if (!key) return ERROR_INVALID_HANDLE;
    std::string_view name = NameOf(lpValueName);
    if ((!lpData && cbData > 0) || !platform::IsValidValueName(name)) {
        return ERROR_INVALID_PARAMETER;
    }
    HiveValue value{dwType, Bytes(lpData, lpData + cbData)};
    if (!platform::IsValidData(dwType, value.data)) return ERROR_NO_UNICODE_TRANSLATION;
    if (key->store == KeyStore::Autostart) {
        // An entry holds a program path: text, which ends at its first zero.
        bool isText = dwType == REG_SZ || dwType == REG_EXPAND_SZ;
        if (!isText || !AutostartFolder::IsEntryName(name)) return ERROR_INVALID_PARAMETER;
        std::string text(value.data.begin(), std::find(value.data.begin(), value.data.end(), 0));
        return AutostartFolder::ForCurrentUser().Write(name, text) ? ERROR_SUCCESS
                                                                   : ERROR_CANTWRITE;
    }
    return ChangeHive(key->path, [&](const Hive& hive) -> Decision {
        const HiveValue* old = hive.FindValue(key->path, name);
        if (old && *old == value) return {};
        return {ERROR_SUCCESS,
                HiveChange{HiveChange::SetValue, key->path, std::string(name), value}};
    });
}

LONG RegDeleteValueA(HKEY hKey, LPCSTR lpValueName) {
    auto key = platform::LookUpKey(hKey);
    if (!key) return ERROR_INVALID_HANDLE;
    std::string_view name = NameOf(lpValueName);
    if (key->store == KeyStore::Autostart) {
        AutostartFolder folder = AutostartFolder::ForCurrentUser();
        if (!folder.Command(name)) return ERROR_FILE_NOT_FOUND;
        std::optional<std::filesystem::path> file = folder.Find(name);
        std::error_code error = folder.Remove(name);
        if (!error) return ERROR_SUCCESS;
        lastFileError = {file.value_or(std::filesystem::path()), error};
        return ERROR_ACCESS_DENIED;
    }
    return ChangeHive(key->path, [&](const Hive& hive) -> Decision {
        if (!hive.FindValue(key->path, name)) return {ERROR_FILE_NOT_FOUND, {}};
        return {ERROR_SUCCESS,
                HiveChange{HiveChange::DeleteValue, key->path, std::string(name), {}}};
    });
}

LONG RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey) {
    platform::ResolvedKey resolved = platform::ResolveKey(hKey, lpSubKey);
    if (resolved.error != ERROR_SUCCESS) return resolved.error;
    auto store = platform::StoreOf(resolved.path);
    if (!store) return ERROR_FILE_NOT_FOUND;
    if (*store == KeyStore::Autostart || resolved.path.empty()) return ERROR_ACCESS_DENIED;
    return ChangeHive(resolved.base.path, [&](const Hive& hive) -> Decision {
        if (!hive.KeyExists(resolved.path)) return {ERROR_FILE_NOT_FOUND, {}};
        if (!hive.SubkeyNames(resolved.path).empty()) return {ERROR_ACCESS_DENIED, {}};
        return {ERROR_SUCCESS, HiveChange{HiveChange::DeleteKey, resolved.path, {}, {}}};
    });
}

LONG RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD,
                   LPSTR lpClass, LPDWORD lpcchClass, PFILETIME lpftLastWriteTime) {
    auto key = platform::LookUpKey(hKey);
    if (!key) return ERROR_INVALID_HANDLE;
    KeyContents contents;
    if (LONG error = ReadKey(*key, contents); error != ERROR_SUCCESS) return error;
    const std::vector<std::string>& names = contents.subkeys;
    if (dwIndex >= names.size()) return ERROR_NO_MORE_ITEMS;
    if (!lpName || !lpcchName) return ERROR_INVALID_PARAMETER;
    const std::string& name = names[dwIndex];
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
    if (LONG error = ReadKey(*key, contents); error != ERROR_SUCCESS) return error;
    auto set = [](LPDWORD out, std::size_t number) {
        if (out) *out = static_cast<DWORD>(number);
    };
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
    if (hKey == HKEY_CURRENT_USER) return ERROR_SUCCESS;
    return platform::CloseHandle(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

platform::RegistryFileError platform::LastRegistryFileError() { return lastFileError; }
