#include "platform/vcl/Registry.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/registry/HiveFile.h"
#include "platform/registry/HiveTransaction.h"
#include "platform/text/TextEncoding.h"
#include "platform/vcl/SysUtils.h"

namespace {

// Types outside these four, REG_MULTI_SZ for one, become rdUnknown, which the typed reads refuse.
TRegDataType DataTypeToRegData(DWORD type) {
    switch (type) {
        case REG_SZ:
            return rdString;
        case REG_EXPAND_SZ:
            return rdExpandString;
        case REG_DWORD:
            return rdInteger;
        case REG_BINARY:
            return rdBinary;
        default:
            return rdUnknown;
    }
}

// The format must contain "%s": without it find gives npos and replace throws std::out_of_range
// instead. The name is inserted as plain text, so percent signs in it do no harm.
[[noreturn]] void Raise(const char* format, const std::string& name) {
    std::string message = format;
    message.replace(message.find("%s"), 2, name);
    throw ERegistryException(message);
}

}  // namespace

TRegistry::TRegistry() = default;

TRegistry::~TRegistry() { CloseKey(); }

// "\A\B" gives the root and "A\B"; "B" gives the current key and "B", or the root when no key is
// open. Only one leading backslash is removed.
HKEY TRegistry::BaseKey(const std::string& key, std::string& relative) const {
    bool fromRoot = !key.empty() && key.front() == '\\';
    relative = fromRoot ? key.substr(1) : key;
    return fromRoot || !currentKey_ ? RootKey() : currentKey_;
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
    std::string relative;
    HKEY base = BaseKey(key, relative);
    HKEY opened = nullptr;
    // An empty path names the base key itself, which is there already, so it is opened even when
    // canCreate is set. The path "\" reaches the root this way.
    LONG result = canCreate && !relative.empty()
                      ? RegCreateKeyExA(base, relative.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                        KEY_ALL_ACCESS, nullptr, &opened, nullptr)
                      : RegOpenKeyExA(base, relative.c_str(), 0, KEY_ALL_ACCESS, &opened);
    if (result != ERROR_SUCCESS) return false;
    // The old key is closed only now because it may be the base of the path just opened, and
    // because a failed open must leave it current.
    CloseKey();
    currentKey_ = opened;
    return true;
}

void TRegistry::CloseKey() {
    if (!currentKey_) return;
    RegCloseKey(currentKey_);
    // Clearing the handle lets the destructor call this again without a double close, and makes
    // relative paths start from the root.
    currentKey_ = nullptr;
}

bool TRegistry::KeyExists(const std::string& key) {
    std::string relative;
    HKEY base = BaseKey(key, relative);
    HKEY opened = nullptr;
    // Asks for full access, so a key that exists but does not grant it counts as missing.
    if (RegOpenKeyExA(base, relative.c_str(), 0, KEY_ALL_ACCESS, &opened) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(opened);
    return true;
}

// RegDeleteKeyA refuses a key that still has subkeys, so the tree is emptied by recursion before
// the key itself is removed.
bool TRegistry::DeleteKey(const std::string& key) {
    std::string relative;
    HKEY base = BaseKey(key, relative);
    HKEY doomed = nullptr;
    if (RegOpenKeyExA(base, relative.c_str(), 0, KEY_ALL_ACCESS, &doomed) == ERROR_SUCCESS) {
        // Subkeys go first, named relative to the doomed key while it is current.
        HKEY previous = currentKey_;
        currentKey_ = doomed;
        DWORD subkeys = 0;
        DWORD longest = 0;
        if (RegQueryInfoKeyA(doomed, nullptr, nullptr, nullptr, &subkeys, &longest, nullptr,
                             nullptr, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS) {
            // The longest length leaves out the terminating zero: a longest name of 7 characters
            // needs 8 bytes.
            std::vector<char> name(longest + 1);
            // Runs from the last index down, because a deletion shifts the indexes after it. Going
            // up, deleting subkey 0 would move subkey 1 to 0 and the loop would pass over it.
            for (DWORD i = subkeys; i-- > 0;) {
                // The call overwrites length with the length of the name found, so the capacity is
                // set again on each turn.
                DWORD length = static_cast<DWORD>(name.size());
                if (RegEnumKeyExA(doomed, i, name.data(), &length, nullptr, nullptr, nullptr,
                                  nullptr) == ERROR_SUCCESS) {
                    DeleteKey(name.data());
                }
            }
        }
        // Restored before the handle is closed, so currentKey_ does not go on naming a closed key.
        currentKey_ = previous;
        RegCloseKey(doomed);
    }
    // Also reached when the open failed. A missing key, or a subkey that could not be deleted,
    // makes this call fail and gives false.
    return RegDeleteKeyA(base, relative.c_str()) == ERROR_SUCCESS;
}

bool TRegistry::ValueExists(const std::string& name) {
    return RegQueryValueExA(currentKey_, name.c_str(), nullptr, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

int TRegistry::GetDataSize(const std::string& name) {
    DWORD size = 0;
    if (RegQueryValueExA(currentKey_, name.c_str(), nullptr, nullptr, nullptr, &size) !=
        ERROR_SUCCESS) {
        return -1;
    }
    return static_cast<int>(size);
}

TRegDataType TRegistry::GetDataType(const std::string& name) {
    DWORD type = REG_NONE;
    if (RegQueryValueExA(currentKey_, name.c_str(), nullptr, &type, nullptr, nullptr) !=
        ERROR_SUCCESS) {
        return rdUnknown;
    }
    return DataTypeToRegData(type);
}

DWORD TRegistry::GetData(const std::string& name, void* buffer, DWORD size, TRegDataType& type) {
    DWORD stored = REG_NONE;
    // size goes in as the buffer's capacity and comes back as the data's size. Data larger than
    // the buffer fails the call and so raises.
    if (RegQueryValueExA(currentKey_, name.c_str(), nullptr, &stored, static_cast<BYTE*>(buffer),
                         &size) != ERROR_SUCCESS) {
        Raise("Failed to get data for '%s'", name);
    }
    type = DataTypeToRegData(stored);
    return size;
}

void TRegistry::PutData(const std::string& name, const void* data, DWORD size, DWORD type) {
    if (RegSetValueExA(currentKey_, name.c_str(), 0, type, static_cast<const BYTE*>(data), size) !=
        ERROR_SUCCESS) {
        Raise("Failed to set data for '%s'", name);
    }
}

int TRegistry::ReadInteger(const std::string& name) {
    std::int32_t value = 0;
    TRegDataType type;
    GetData(name, &value, sizeof value, type);
    // The size alone does not prove the type: a REG_BINARY value of 4 bytes or fewer gets through
    // GetData and is stopped here.
    if (type != rdInteger) Raise("Invalid data type for '%s'", name);
    return value;
}

std::string TRegistry::ReadString(const std::string& name) {
    int size = GetDataSize(name);
    // Covers both -1 for a missing value and 0 for an empty one; the type of an empty value is not
    // looked at.
    if (size <= 0) return {};
    std::string text(static_cast<std::size_t>(size), '\0');
    TRegDataType type;
    GetData(name, text.data(), static_cast<DWORD>(size), type);
    if (type != rdString && type != rdExpandString) Raise("Invalid data type for '%s'", name);
    // Stored data may or may not end in a zero. The 4 bytes "abc" plus zero shrink to 3
    // characters, while 3 bytes without a zero stay 3, as the string's own terminator stops
    // strlen.
    text.resize(std::strlen(text.c_str()));
    return text;
}

void TRegistry::WriteInteger(const std::string& name, int value) {
    std::int32_t data = value;
    PutData(name, &data, sizeof data, REG_DWORD);
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
    PutData(name, value.data(), static_cast<DWORD>(value.size()), REG_SZ);
}

bool TRegistry::DeleteValue(const std::string& name) {
    return RegDeleteValueA(currentKey_, name.c_str()) == ERROR_SUCCESS;
}

void TRegistry::BeginUpdate() {
    // A second BeginUpdate goes on with the changes already kept.
    if (!update_) update_ = std::make_unique<platform::HiveTransaction>();
}

void TRegistry::EndUpdate() {
    if (!update_) return;
    std::error_code error = update_->Commit();
    update_.reset();
    if (error) {
        throw ERegistryException(
            "Failed to save the settings in " +
            platform::QuotedName(platform::HiveFile::ForCurrentUser().Path().string()) + " (" +
            error.message() + ")");
    }
}
