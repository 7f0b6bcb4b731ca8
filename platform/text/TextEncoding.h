#pragma once
// Conversions between UTF-8, the program's 8-bit text, and UTF-16, the text of
// registry exports made on Windows; text from outside as messages show it.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class ByteOrder { LittleEndian, BigEndian };

// Whether text is well-formed UTF-8 (no overlong forms, surrogates or values
// past U+10FFFF).
bool IsValidUtf8(std::string_view text);

// Text from outside as a message can show it: well-formed UTF-8 characters
// other than control characters as they are, every other byte as "\\xNN",
// cut after maxCharacters characters (an escape counts as one) with "...".
std::string PrintableText(std::string_view text, std::size_t maxCharacters = 40);

// A name from outside (a file's, which may hold any byte but '/' and NUL) as a
// message shows it: whole, in double quotes, escaped as PrintableText escapes.
std::string QuotedName(std::string_view name);

// The number of UTF-16 units that well-formed UTF-8 text takes: the length of
// a name as the registry counts it.
std::size_t Utf16Length(std::string_view text);

// The UTF-8 form of UTF-16 bytes; nullopt for an odd byte count or an unpaired
// surrogate.
std::optional<std::string> Utf16ToUtf8(std::string_view bytes, ByteOrder order);

// The UTF-16 little-endian bytes of well-formed UTF-8; nullopt when it is not.
std::optional<std::string> Utf8ToUtf16Le(std::string_view text);

}  // namespace platform
