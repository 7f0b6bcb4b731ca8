#include "platform/registry/Hive.h"

#include <algorithm>

#include "platform/registry/TextEncoding.h"

namespace platform {
namespace {

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsValidName(std::string_view name) {
    bool hasControl = std::any_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    return !hasControl && IsValidUtf8(name);
}

bool StartsWithName(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameName(text.substr(0, prefix.size()), prefix);
}

std::string Join(std::string_view parent, std::string_view child) {
    return parent.empty() ? std::string(child) : std::string(parent) + '\\' + std::string(child);
}

}  // namespace

bool NameLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(FoldCase(x)) < static_cast<unsigned char>(FoldCase(y));
    });
}

bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

bool IsValidKeyPath(std::string_view path) {
    if (path.empty()) return false;
    std::size_t start = 0;
    while (true) {
        std::size_t end = path.find('\\', start);
        std::string_view component = path.substr(start, end - start);
        if (component.empty() || !IsValidName(component)) return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

bool IsValidValueName(std::string_view name) { return IsValidName(name); }

bool IsValidData(DWORD type, const Bytes& data) {
    if (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_MULTI_SZ) return true;
    return IsValidUtf8(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

Hive::Hive() { keys_.emplace("", HiveValues{}); }

bool Hive::KeyExists(std::string_view path) const { return keys_.find(path) != keys_.end(); }

bool Hive::CreateKey(std::string_view path) {
    bool created = false;
    std::string stored;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = std::min(path.find('\\', start), path.size());
        std::string next = Join(stored, path.substr(start, end - start));
        auto [it, inserted] = keys_.try_emplace(next);
        created |= inserted;
        stored = it->first;
        start = end + 1;
    }
    return created;
}

bool Hive::DeleteKey(std::string_view path) {
    auto key = keys_.find(path);
    if (key == keys_.end() || path.empty()) return false;
    // Subkeys sort together, though not necessarily right after the key itself.
    std::string prefix = std::string(path) + '\\';
    keys_.erase(key);
    auto first = keys_.lower_bound(prefix);
    auto last = first;
    while (last != keys_.end() && StartsWithName(last->first, prefix)) ++last;
    keys_.erase(first, last);
    return true;
}

std::vector<std::string> Hive::SubkeyNames(std::string_view path) const {
    std::vector<std::string> names;
    if (!KeyExists(path)) return names;
    std::string prefix = path.empty() ? std::string() : std::string(path) + '\\';
    for (auto it = keys_.lower_bound(prefix); it != keys_.end(); ++it) {
        if (!StartsWithName(it->first, prefix)) break;
        std::string_view rest = std::string_view(it->first).substr(prefix.size());
        if (!rest.empty() && rest.find('\\') == std::string_view::npos) {
            names.emplace_back(rest);
        }
    }
    return names;
}

const HiveValues* Hive::Values(std::string_view path) const {
    auto key = keys_.find(path);
    return key == keys_.end() ? nullptr : &key->second;
}

const HiveValue* Hive::FindValue(std::string_view path, std::string_view name) const {
    const HiveValues* values = Values(path);
    if (!values) return nullptr;
    auto value = values->find(name);
    return value == values->end() ? nullptr : &value->second;
}

bool Hive::SetValue(std::string_view path, std::string_view name, HiveValue value) {
    auto key = keys_.find(path);
    if (key == keys_.end()) return false;
    auto existing = key->second.find(name);
    if (existing != key->second.end()) {
        existing->second = std::move(value);
    } else {
        key->second.emplace(std::string(name), std::move(value));
    }
    return true;
}

bool Hive::DeleteValue(std::string_view path, std::string_view name) {
    auto key = keys_.find(path);
    if (key == keys_.end()) return false;
    auto value = key->second.find(name);
    if (value == key->second.end()) return false;
    key->second.erase(value);
    return true;
}

}  // namespace platform
