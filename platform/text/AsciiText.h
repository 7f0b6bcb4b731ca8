#pragma once
// Text helpers for names and files that are ASCII by definition (registry
// names, drive letters, settings lines): case changes that touch A-Z and a-z
// only, whatever the locale, and trimming of a chosen set of blanks.

#include <string_view>

namespace platform {

constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Spaces and tabs: the blanks of every line format the layer reads.
inline constexpr std::string_view kBlanks = " \t";

// text without the leading characters found in leading and the trailing ones
// found in trailing; empty when nothing else is left.
std::string_view Trim(std::string_view text, std::string_view leading = kBlanks,
                      std::string_view trailing = kBlanks);

}  // namespace platform
