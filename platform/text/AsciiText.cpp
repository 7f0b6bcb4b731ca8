/*
 * Trims without copying: the result is a view into the caller's text and must not outlive it.
 */
#include "platform/text/AsciiText.h"

namespace platform {

std::string_view Trim(std::string_view text, std::string_view leading, std::string_view trailing) {
    const auto first = text.find_first_not_of(leading);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(trailing) - first + 1);
}

}  // namespace platform
