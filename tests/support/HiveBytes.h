#pragma once
// The bytes of a text, as the hive's values hold them, for tests that write
// binary and string data out literally.

#include <string_view>

#include "platform/registry/Hive.h"

namespace testing_support {

inline platform::Bytes BytesOf(std::string_view text) {
    return platform::Bytes(text.begin(), text.end());
}

}  // namespace testing_support
