#pragma once
// The hive as registry export text, the format the Windows registry editor
// exports and imports: "Windows Registry Editor Version 5.00", or the older
// 8-bit "REGEDIT4".

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/Hive.h"

namespace platform {

inline constexpr std::string_view kHiveTextHeader = "Windows Registry Editor Version 5.00";
inline constexpr std::string_view kHiveTextRoot = "HKEY_CURRENT_USER";

// Whether values of type hold text (UTF-16 in hex form, UTF-8 in the hive).
inline bool IsTextType(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// Text that is no registry export at all, or that holds a key beyond the
// registry's limits; what() names the line and the fault.
class HiveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A line that the registry editor would not import, left out of the hive.
struct SkippedLine {
    std::size_t number;  // counted from 1
    std::string fault;
    bool operator==(const SkippedLine&) const = default;
};

struct ParsedHive {
    Hive hive;
    std::vector<SkippedLine> skipped;
};

// Reads a registry export as the registry editor imports it into
// HKEY_CURRENT_USER: UTF-8, or UTF-16 of either byte order after a byte-order
// mark; LF, CRLF or CR line ends; comments (';'), indentation, key and value
// deletions, hex data folded over lines (comment lines between them passed
// over), key names ending in backslashes. A line that the editor would skip, or
// that cannot be read for certain (8-bit text of REGEDIT4 beyond ASCII, keys of
// other roots), is left out and listed. Throws HiveFormatError for text that
// is not a registry export, a key deeper or longer than the registry allows,
// or more keys than a file of its size can name, which bounds the memory a
// file can take to a multiple of its size.
ParsedHive ParseHiveText(std::string_view file);

// The hive as a registry export in UTF-8 with LF line ends, which ParseHiveText
// reads back to an equal hive. A key that holds no values is written only when
// it has no subkeys: the keys above a written key come back by themselves.
std::string FormatHiveText(const Hive& hive);

}  // namespace platform
