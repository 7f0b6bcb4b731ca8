#include <cstdio>

#include "platform/registry/HiveText.h"
#include "platform/text/TextEncoding.h"

namespace platform {
namespace {

constexpr std::size_t kFoldWidth = 80;

std::string_view AsText(const Bytes& data) {
    return {reinterpret_cast<const char*>(data.data()), data.size()};
}

std::string Quote(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

// Whether text data reads back exactly from the quoted form.
bool FitsQuotes(const Bytes& data) {
    // The explicit length 3 keeps the NUL in the set, since a plain literal would end at it. A raw
    // CR or LF would split the line on reading, so such text goes out as hex.
    return AsText(data).find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos;
}

std::string FormatValue(std::string_view name, const HiveValue& value) {
    std::string line = (name.empty() ? std::string("@") : Quote(name)) + '=';
    if (value.type == REG_SZ && FitsQuotes(value.data)) return line + Quote(AsText(value.data));
    char buffer[16];
    // A REG_DWORD of any other length keeps its exact bytes as hex(4).
    if (value.type == REG_DWORD && value.data.size() == 4) {
        DWORD number =
            value.data[0] | value.data[1] << 8 | value.data[2] << 16 | DWORD(value.data[3]) << 24;
        std::snprintf(buffer, sizeof buffer, "dword:%08x", number);
        return line + buffer;
    }
    std::string bytes(AsText(value.data));
    if (IsTextType(value.type)) {
        // The hive holds only well-formed text (IsValidData), so this converts.
        bytes = Utf8ToUtf16Le(bytes).value();
    }
    if (value.type == REG_BINARY) {
        line += "hex:";
    } else {
        std::snprintf(buffer, sizeof buffer, "hex(%x):", value.type);
        line += buffer;
    }
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, "%02x", static_cast<unsigned char>(bytes[i]));
        line += buffer;
        // Leaving before the comma keeps a fold from following the last byte; a final backslash
        // would promise more data.
        if (i + 1 == bytes.size()) break;
        line += ',';
        // A continuation line folds after 25 bytes: 2 + 25 * 3 = 77 characters, and 77 + 3 reaches
        // 80.
        if (line.size() + 3 >= kFoldWidth) {
            text += line + "\\\n";
            line = "  ";
        }
    }
    return text + line;
}

}  // namespace

std::string FormatHiveText(const Hive& hive) {
    std::string text(kHiveTextHeader);
    text += '\n';
    hive.VisitKeys([&](std::string_view path, const HiveValues& values, bool hasSubkeys) {
        if (values.empty() && (hasSubkeys || path.empty())) return;
        text += "\n[";
        text += kHiveTextRoot;
        if (!path.empty()) text += '\\';
        text += path;
        text += "]\n";
        for (const auto& [name, value] : values) text += FormatValue(name, value) + '\n';
    });
    return text;
}

}  // namespace platform
