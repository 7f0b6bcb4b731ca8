#include "platform/text/TextEncoding.h"

#include <cstdint>
#include <vector>

namespace platform {
namespace {

// Decodes the code point at text[i] and moves i past it; nullopt, with i
// unchanged, when it is not well-formed.
std::optional<char32_t> DecodePoint(std::string_view text, std::size_t& i) {
    auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t point = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        point = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, point = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, point = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, point = lead & 0x07, smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() - i <= static_cast<std::size_t>(extra)) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
        auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        point = (point << 6) | (next & 0x3F);
    }
    if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        return std::nullopt;
    }
    i += 1 + extra;
    return point;
}

// Decodes UTF-8 into code points; nullopt when it is not well-formed.
std::optional<std::vector<char32_t>> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> points;
    points.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::optional<char32_t> point = DecodePoint(text, i);
        if (!point) return std::nullopt;
        points.push_back(*point);
    }
    return points;
}

bool IsControl(char32_t point) { return point < 0x20 || (point >= 0x7F && point < 0xA0); }

void AppendEscaped(std::string& out, std::string_view bytes) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        out += "\\x";
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0xF];
    }
}

void AppendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

void AppendUnitLe(std::string& out, std::uint16_t unit) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
}

}  // namespace

bool IsValidUtf8(std::string_view text) { return DecodeUtf8(text).has_value(); }

std::string PrintableText(std::string_view text, std::size_t maxCharacters) {
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++characters) {
        if (characters == maxCharacters) return out + "...";
        std::size_t start = i;
        std::optional<char32_t> point = DecodePoint(text, i);
        if (!point) ++i;
        std::string_view bytes = text.substr(start, i - start);
        if (point && !IsControl(*point)) {
            out += bytes;
        } else {
            AppendEscaped(out, bytes);
        }
    }
    return out;
}

std::string QuotedName(std::string_view name) {
    return '"' + PrintableText(name, std::string_view::npos) + '"';
}

std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) ++units;
        if (byte >= 0xF0) ++units;
    }
    return units;
}

std::optional<std::string> Utf16ToUtf8(std::string_view bytes, ByteOrder order) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    auto unitAt = [&](std::size_t i) {
        auto first = static_cast<unsigned char>(bytes[i]);
        auto second = static_cast<unsigned char>(bytes[i + 1]);
        return order == ByteOrder::LittleEndian ? std::uint16_t(first | (second << 8))
                                                : std::uint16_t((first << 8) | second);
    };
    std::string out;
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t unit = unitAt(i);
        if (unit >= 0xDC00 && unit <= 0xDFFF) return std::nullopt;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 2 >= bytes.size()) return std::nullopt;
            char32_t low = unitAt(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        AppendUtf8(out, unit);
    }
    return out;
}

std::optional<std::string> Utf8ToUtf16Le(std::string_view text) {
    auto points = DecodeUtf8(text);
    if (!points) return std::nullopt;
    std::string out;
    out.reserve(points->size() * 2);
    for (char32_t point : *points) {
        if (point < 0x10000) {
            AppendUnitLe(out, static_cast<std::uint16_t>(point));
        } else {
            point -= 0x10000;
            AppendUnitLe(out, static_cast<std::uint16_t>(0xD800 + (point >> 10)));
            AppendUnitLe(out, static_cast<std::uint16_t>(0xDC00 + (point & 0x3FF)));
        }
    }
    return out;
}

}  // namespace platform
