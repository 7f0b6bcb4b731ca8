#pragma once
// The registry of HKEY_CURRENT_USER in memory: keys holding typed values with
// exact data sizes. Key and value names compare without regard to ASCII case and
// keep the case they were created with. A key is named by its path below the
// root, components joined by '\'; the root itself is "" and always exists.
// Keys form a tree, so a deep key costs memory in proportion to its own name.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/WinReg.h"

namespace platform {

using Bytes = std::vector<std::uint8_t>;

struct HiveValue {
    DWORD type = REG_NONE;
    Bytes data;
    bool operator==(const HiveValue&) const = default;
};

// The registry's own limits: a key name of 255 characters, 512 levels of keys.
inline constexpr std::size_t kMaxKeyNameLength = 255;
inline constexpr std::size_t kMaxKeyDepth = 512;

// Orders names the way the registry compares them.
struct NameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

// Whether two names are the same registry name.
bool SameName(std::string_view a, std::string_view b);

// Whether path names a key: 1 to kMaxKeyDepth non-empty components, each a
// valid name of at most kMaxKeyNameLength characters.
bool IsValidKeyPath(std::string_view path);

// Whether name can name a value ("" is the key's default value): well-formed
// UTF-8 without control characters, so that it survives the hive file.
bool IsValidValueName(std::string_view name);

// Whether data suits type: text types must be well-formed UTF-8.
bool IsValidData(DWORD type, const Bytes& data);

using HiveValues = std::map<std::string, HiveValue, NameLess>;

class Hive {
public:
    bool KeyExists(std::string_view path) const;
    // Creates the key and the missing keys above it; returns how many keys it
    // created (0: the key was there). The path must be valid (IsValidKeyPath) or "".
    std::size_t CreateKey(std::string_view path);
    // Removes the key with all its subkeys; returns whether it existed.
    bool DeleteKey(std::string_view path);
    // The names of the key's direct subkeys, in name order; empty when it does not exist.
    std::vector<std::string> SubkeyNames(std::string_view path) const;

    // The key's values; nullptr when the key does not exist.
    const HiveValues* Values(std::string_view path) const;
    // The value; nullptr when it or its key does not exist.
    const HiveValue* FindValue(std::string_view path, std::string_view name) const;
    // Stores the value in an existing key, keeping the case of a name already there;
    // returns false when the key does not exist.
    bool SetValue(std::string_view path, std::string_view name, HiveValue value);
    // Removes the value; returns whether it existed.
    bool DeleteValue(std::string_view path, std::string_view name);

    // Calls visit for every key, the root first, each key before its subkeys, in
    // name order. hasSubkeys tells whether the key has any.
    using KeyVisitor =
        std::function<void(std::string_view path, const HiveValues& values, bool hasSubkeys)>;
    void VisitKeys(const KeyVisitor& visit) const;

    bool operator==(const Hive&) const = default;

private:
    struct Key {
        HiveValues values;
        std::map<std::string, Key, NameLess> subkeys;
        bool operator==(const Key&) const = default;
    };

    Key* Find(std::string_view path);
    const Key* Find(std::string_view path) const;

    Key root_;
};

}  // namespace platform
