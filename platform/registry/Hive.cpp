#include "platform/registry/Hive.h"

#include <algorithm>

#include "platform/text/AsciiText.h"
#include "platform/text/TextEncoding.h"

namespace platform {
namespace {

bool IsValidName(std::string_view name) {
    bool hasControl = std::any_of(name.begin(), name.end(), [](char c) {
        // Without the cast, bytes of non-ASCII letters would be negative where char is signed and
        // would pass for control characters.
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    return !hasControl && IsValidUtf8(name);
}

// Calls step for each component of a non-empty path; stops when it returns false.
template <typename Step>
bool ForEachComponent(std::string_view path, Step step) {
    std::size_t start = 0;
    while (true) {
        std::size_t end = path.find('\\', start);
        // At the last component end is npos; the length is then far too large and substr cuts it
        // to the end. "a\b" gives "a" and "b", while "a\" gives "a" and an empty component.
        if (!step(path.substr(start, end - start))) return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

}  // namespace

bool NameLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Compared as unsigned bytes, so that non-ASCII names sort after ASCII ones whether or not
        // char is signed.
        return static_cast<unsigned char>(AsciiLower(x)) <
               static_cast<unsigned char>(AsciiLower(y));
    });
}

bool SameName(std::string_view a, std::string_view b) {
    // With both ends given, names of different length are unequal and nothing is read past the
    // shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

bool IsValidKeyPath(std::string_view path) {
    if (path.empty()) return false;
    std::size_t depth = 0;
    return ForEachComponent(path, [&](std::string_view component) {
        // A path of exactly kMaxKeyDepth components passes and one more fails. Refusing empty
        // components rules out a leading, trailing or doubled backslash. The length counts UTF-16
        // units, not bytes: "é" takes two bytes but counts as one.
        return ++depth <= kMaxKeyDepth && !component.empty() &&
               Utf16Length(component) <= kMaxKeyNameLength && IsValidName(component);
    });
}

// Unlike a key name, a value name may hold a backslash, and no length limit is applied here.
bool IsValidValueName(std::string_view name) { return IsValidName(name); }

bool IsValidData(DWORD type, const Bytes& data) {
    // Only the text types must be valid UTF-8; data of any other type passes unread.
    if (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_MULTI_SZ) return true;
    return IsValidUtf8(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

const Hive::Key* Hive::Find(std::string_view path) const {
    const Key* key = &root_;
    // Splitting an empty path would give one empty component and look for a subkey without a name.
    if (path.empty()) return key;
    bool found = ForEachComponent(path, [&](std::string_view component) {
        auto subkey = key->subkeys.find(component);
        if (subkey == key->subkeys.end()) return false;
        key = &subkey->second;
        return true;
    });
    // After a miss, key still points to the deepest key that was found, so it must not be
    // returned.
    return found ? key : nullptr;
}

Hive::Key* Hive::Find(std::string_view path) {
    // Casting const away is allowed because this overload is called only on a hive that is not
    // const.
    return const_cast<Key*>(static_cast<const Hive*>(this)->Find(path));
}

bool Hive::KeyExists(std::string_view path) const { return Find(path) != nullptr; }

// Creates the missing keys along path and returns how many there were: with "a" present, "a\b\c"
// gives 2. Zero means that the key already existed.
std::size_t Hive::CreateKey(std::string_view path) {
    if (path.empty()) return 0;
    std::size_t created = 0;
    Key* key = &root_;
    ForEachComponent(path, [&](std::string_view component) {
        auto subkey = key->subkeys.find(component);
        if (subkey == key->subkeys.end()) {
            subkey = key->subkeys.emplace(std::string(component), Key{}).first;
            ++created;
        }
        key = &subkey->second;
        return true;
    });
    return created;
}

bool Hive::DeleteKey(std::string_view path) {
    // The root cannot be deleted.
    if (path.empty()) return false;
    auto split = path.rfind('\\');
    Key* parent = split == std::string_view::npos ? &root_ : Find(path.substr(0, split));
    if (!parent) return false;
    auto key =
        parent->subkeys.find(split == std::string_view::npos ? path : path.substr(split + 1));
    if (key == parent->subkeys.end()) return false;
    // The key owns its subkeys, so everything below it goes too.
    parent->subkeys.erase(key);
    return true;
}

std::vector<std::string> Hive::SubkeyNames(std::string_view path) const {
    std::vector<std::string> names;
    // An unknown path and a key without subkeys both give an empty list; KeyExists tells them
    // apart.
    if (const Key* key = Find(path)) {
        for (const auto& [name, subkey] : key->subkeys) names.push_back(name);
    }
    return names;
}

const HiveValues* Hive::Values(std::string_view path) const {
    const Key* key = Find(path);
    // Null means that there is no such key; a key without values gives an empty map.
    return key ? &key->values : nullptr;
}

const HiveValue* Hive::FindValue(std::string_view path, std::string_view name) const {
    const HiveValues* values = Values(path);
    if (!values) return nullptr;
    auto value = values->find(name);
    return value == values->end() ? nullptr : &value->second;
}

bool Hive::SetValue(std::string_view path, std::string_view name, HiveValue value) {
    Key* key = Find(path);
    if (!key) return false;
    auto existing = key->values.find(name);
    if (existing != key->values.end()) {
        // Only the data is replaced; the name stays spelled as it was first stored.
        existing->second = std::move(value);
    } else {
        key->values.emplace(std::string(name), std::move(value));
    }
    return true;
}

bool Hive::DeleteValue(std::string_view path, std::string_view name) {
    Key* key = Find(path);
    if (!key) return false;
    auto value = key->values.find(name);
    if (value == key->values.end()) return false;
    key->values.erase(value);
    return true;
}

void Hive::VisitKeys(const KeyVisitor& visit) const {
    // One path buffer grows and shrinks along the walk, so the walk costs no
    // more than the names themselves however deep the keys go.
    std::string path;
    // A lambda cannot name itself while its type is being deduced, so it is handed to itself as
    // self.
    auto walk = [&](const Key& key, const auto& self) -> void {
        // A key is visited before its subkeys, beginning with the root under an empty path.
        visit(path, key.values, !key.subkeys.empty());
        for (const auto& [name, subkey] : key.subkeys) {
            std::size_t length = path.size();
            if (!path.empty()) path += '\\';
            path += name;
            self(subkey, self);
            // Cuts the buffer back to this key's path, so that after "a\b" the next subkey starts
            // from "a" again.
            path.resize(length);
        }
    };
    walk(root_, walk);
}

}  // namespace platform
