// libFuzzer target for the hive text: any bytes either are refused as a whole
// or read to a hive that writes out and reads back unchanged, nothing skipped.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/registry/HiveText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view file(reinterpret_cast<const char*>(data), size);
    platform::ParsedHive parsed;
    try {
        parsed = platform::ParseHiveText(file);
    } catch (const platform::HiveFormatError&) {
        return 0;
    }
    platform::ParsedHive again = platform::ParseHiveText(platform::FormatHiveText(parsed.hive));
    if (!(again.hive == parsed.hive) || !again.skipped.empty()) std::abort();
    return 0;
}
