#pragma once
// The hive as registry export text ("Windows Registry Editor Version 5.00"),
// the format the Windows registry editor exports and imports.

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/registry/Hive.h"

namespace platform {

// Text that is not a registry export of HKEY_CURRENT_USER; what() names the
// line and the fault.
class HiveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a registry export: UTF-8, or UTF-16 of either byte order after a
// byte-order mark; LF or CRLF line ends; long hex values folded with a trailing
// backslash. Text types given as hex are UTF-16 in the file and UTF-8 in the
// hive. Throws HiveFormatError for anything else, including keys outside
// HKEY_CURRENT_USER and the deletion entries of import files.
Hive ParseHiveText(std::string_view file);

// The hive as a registry export in UTF-8 with LF line ends, which ParseHiveText
// reads back to an equal hive.
std::string FormatHiveText(const Hive& hive);

}  // namespace platform
