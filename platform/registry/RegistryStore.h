#pragma once
// Where the registry calls find keys and values: the hive file, or the
// autostart folder that stands for the Run key. A store answers in the
// registry's own terms (its error codes); the calls check their arguments and
// leave the rest to the store that holds the key.

#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/Hive.h"
#include "platform/registry/KeyHandles.h"

namespace platform {

// What an open key holds now.
struct KeyContents {
    HiveValues values;
    std::vector<std::string> subkeys;
};

class RegistryStore {
public:
    virtual ~RegistryStore() = default;

    // Opens the key at key.path, below the open key key.base, creating it when
    // create is set; created tells whether it was made.
    virtual LONG Open(const ResolvedKey& key, bool create, bool& created) = 0;
    // What the open key at path holds; ERROR_KEY_DELETED when it is gone.
    virtual LONG Read(const std::string& path, KeyContents& contents) = 0;
    // The value called name; ERROR_FILE_NOT_FOUND when there is none.
    virtual LONG QueryValue(const std::string& path, std::string_view name, HiveValue& value) = 0;
    // Stores a valid value under a valid name.
    virtual LONG SetValue(const std::string& path, std::string_view name,
                          const HiveValue& value) = 0;
    virtual LONG DeleteValue(const std::string& path, std::string_view name) = 0;
    // Deletes the key at key.path, which has no subkeys.
    virtual LONG DeleteKey(const ResolvedKey& key) = 0;
};

RegistryStore& HiveRegistryStore();
RegistryStore& AutostartRegistryStore();

// The store that holds the keys of that kind.
inline RegistryStore& StoreFor(KeyStore store) {
    return store == KeyStore::Autostart ? AutostartRegistryStore() : HiveRegistryStore();
}

}  // namespace platform
