#pragma once
// TRegistry: the component library's registry accessor, on the Win32 registry
// functions. It opens one current key at a time below its root key; a path that
// begins with '\' is taken from the root, any other from the current key. Reads
// and writes raise ERegistryException with the value's name in the message.

#include <memory>
#include <string>

#include "platform/registry/WinReg.h"
#include "platform/vcl/Classes.h"

namespace platform {
class HiveTransaction;
}

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

class TRegistry : public TObject {
public:
    TRegistry();
    // Closes the current key; drops changes kept since a BeginUpdate that was
    // not ended.
    ~TRegistry() override;
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    // HKEY_CURRENT_USER, the only root this platform keeps.
    HKEY RootKey() const { return HKEY_CURRENT_USER; }

    // Makes key the current key, creating it and the keys above it when canCreate;
    // false, the current key unchanged, when it does not exist or cannot be created.
    bool OpenKey(const std::string& key, bool canCreate);
    // Closes the current key, if any.
    void CloseKey();
    // Whether key exists and can be opened.
    bool KeyExists(const std::string& key);
    // Deletes key with all its subkeys, deepest first; whether the key itself went.
    bool DeleteKey(const std::string& key);

    // Whether the current key holds a value called name, of any type.
    bool ValueExists(const std::string& name);
    // The value's data size in bytes; -1 when it does not exist.
    int GetDataSize(const std::string& name);
    // The value's type; rdUnknown when it does not exist or has another type.
    TRegDataType GetDataType(const std::string& name);

    // A REG_DWORD value. Raises "Failed to get data for '%s'" when it does not exist
    // or holds more than 4 bytes, "Invalid data type for '%s'" for any other type.
    int ReadInteger(const std::string& name);
    // A REG_SZ or REG_EXPAND_SZ value (unexpanded) up to its first zero; "" when it
    // does not exist or is empty. Raises "Invalid data type for '%s'" for any other
    // type that holds data.
    std::string ReadString(const std::string& name);
    // Stores value as REG_DWORD. Raises "Failed to set data for '%s'" when it cannot.
    void WriteInteger(const std::string& name, int value);
    // Stores value as REG_SZ without a terminating zero: the data size is the text's
    // length. Raises "Failed to set data for '%s'" when it cannot.
    void WriteString(const std::string& name, const std::string& value);
    // Removes the value; false when it does not exist or cannot be removed.
    bool DeleteValue(const std::string& name);

    // Keeps the changes that this thread makes from now on, through any accessor,
    // and saves them together at EndUpdate: one change of the settings file, all
    // of them or none. Keys and values read meanwhile show them.
    void BeginUpdate();
    // Saves the changes kept since BeginUpdate. Raises ERegistryException naming
    // the settings file and the reason when they cannot be saved; none of them
    // is then saved.
    void EndUpdate();

private:
    // The key a path starts from, and the path without a leading '\'.
    HKEY BaseKey(const std::string& key, std::string& relative) const;
    // Reads at most size bytes into buffer and gives the value's type; returns the
    // data size. Raises "Failed to get data for '%s'" when that fails.
    DWORD GetData(const std::string& name, void* buffer, DWORD size, TRegDataType& type);
    void PutData(const std::string& name, const void* data, DWORD size, DWORD type);

    HKEY currentKey_ = nullptr;
    std::unique_ptr<platform::HiveTransaction> update_;
};
