#include "platform/discnames/NameText.h"

#include <string>

namespace platform {
namespace {

bool BreaksLine(char32_t c) {
    return (c >= U'\t' && c <= U'\r') || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// LRE, RLE, PDF, LRO, RLO and LRI, RLI, FSI, PDI: they reorder the text after
// them, up to the end of whatever shows it.
bool IsBidirectionalControl(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

QString CleanName(const QString& text) {
    std::u32string kept;
    // toStdU32String() turns an unpaired surrogate into U+FFFD.
    for (char32_t c : text.trimmed().toStdU32String()) {
        if (kept.size() == static_cast<std::size_t>(kLongestName)) break;
        if (BreaksLine(c))
            kept.push_back(U' ');
        else if (!IsControl(c) && !IsBidirectionalControl(c))
            kept.push_back(c);
    }
    return QString::fromStdU32String(kept).trimmed();
}

}  // namespace platform
