#include "platform/discnames/Identifiers.h"

#include <algorithm>
#include <cctype>

namespace platform {

bool IsDiscId(std::string_view text) {
    return text.size() == 28 && std::all_of(text.begin(), text.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '.' || c == '_' || c == '-';
           });
}

bool IsMbid(std::string_view text) {
    constexpr std::string_view kShape = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
    if (text.size() != kShape.size()) return false;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const unsigned char c = static_cast<unsigned char>(text[index]);
        if (kShape[index] == '-' ? c != '-' : !std::isxdigit(c)) return false;
    }
    return true;
}

}  // namespace platform
