/*
 * Converts between the text of a registry export and a Hive, in both directions. Reading decodes
 * the bytes to UTF-8, cuts them into lines and lets the parser walk them once, with a current key
 * that key lines set and value lines fill; the first fault throws HiveFormatError, so a caller
 * gets a whole hive or none. Writing picks for each value the most readable form that still gives
 * back its exact type and bytes, and falls back to hex. The parsing and formatting halves must
 * change together, since saved text has to read back as the same hive.
 */
#include "platform/registry/HiveText.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "platform/registry/TextEncoding.h"

namespace platform {
namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kRoot = "HKEY_CURRENT_USER";
constexpr std::size_t kFoldWidth = 80;

bool IsTextType(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::string_view TrimLeft(std::string_view text) {
    auto first = text.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// Drops '\r' too, so files with CRLF and LF line ends parse alike.
std::string_view TrimRight(std::string_view text) {
    auto last = text.find_last_not_of(" \t\r");
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string_view AsText(const Bytes& data) {
    return {reinterpret_cast<const char*>(data.data()), data.size()};
}

Bytes AsBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::optional<unsigned> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// A number of 1 to 8 hex digits.
std::optional<DWORD> ParseHexNumber(std::string_view digits) {
    // Eight digits fill the 32 bits of a DWORD; a ninth would shift the first one out unnoticed.
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    DWORD number = 0;
    for (char c : digits) {
        auto digit = HexDigit(c);
        if (!digit) return std::nullopt;
        number = (number << 4) | *digit;
    }
    return number;
}

// The file's text as UTF-8, whatever encoding its byte-order mark names.
std::string DecodeFile(std::string_view file) {
    std::optional<std::string> text;
    if (StartsWith(file, "\xFF\xFE")) {
        text = Utf16ToUtf8(file.substr(2), ByteOrder::LittleEndian);
    } else if (StartsWith(file, "\xFE\xFF")) {
        text = Utf16ToUtf8(file.substr(2), ByteOrder::BigEndian);
    } else {
        // The mark has to go, or the first line would not equal the header.
        if (StartsWith(file, "\xEF\xBB\xBF")) file.remove_prefix(3);
        if (IsValidUtf8(file)) text = std::string(file);
    }
    if (!text) throw HiveFormatError("the file is not text in UTF-8 or UTF-16");
    return *text;
}

class Parser {
public:
    // The views in lines_ are cut from the member text_, not from the parameter, which has been
    // moved from. The loop runs while start <= size, so even an empty text gives one line and
    // Parse can call lines_.front().
    explicit Parser(std::string decoded) : text_(std::move(decoded)) {
        std::string_view text = text_;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            lines_.push_back(TrimRight(text.substr(start, end - start)));
            start = end + 1;
        }
    }

    Hive Parse() {
        if (lines_.front() != kHeader) {
            Fail("not a registry export (the first line is not \"" + std::string(kHeader) + "\")");
        }
        for (line_ = 1; line_ < lines_.size(); ++line_) {
            std::string_view line = lines_[line_];
            if (line.empty() || line.front() == ';') continue;
            if (line.front() == '[') {
                ParseKey(line);
            } else if (line.front() == '"' || line.front() == '@') {
                ParseValue(line);
            } else {
                Fail("neither a key nor a value");
            }
        }
        // Moves the hive out, so a parser is good for one Parse call.
        return std::move(hive_);
    }

private:
    [[noreturn]] void Fail(const std::string& fault) const {
        throw HiveFormatError("line " + std::to_string(line_ + 1) + ": " + fault);
    }

    void ParseKey(std::string_view line) {
        if (line.back() != ']') Fail("a key line must end with ']'");
        std::string_view name = line.substr(1, line.size() - 2);
        if (StartsWith(name, "-")) Fail("key deletions are not supported");
        // The size is checked first so that a shorter name is not compared as a prefix. A longer
        // word such as HKEY_CURRENT_USERS passes here and is refused below, where a backslash must
        // follow the root.
        if (name.size() < kRoot.size() || !SameName(name.substr(0, kRoot.size()), kRoot)) {
            Fail("only keys of HKEY_CURRENT_USER can be kept");
        }
        name.remove_prefix(kRoot.size());
        if (!name.empty()) {
            if (name.front() != '\\' || !IsValidKeyPath(name.substr(1))) Fail("invalid key name");
            name.remove_prefix(1);
        }
        // An empty name is the root. A key that appears twice in the file is simply entered again,
        // and its values join those already read.
        hive_.CreateKey(name);
        key_ = std::string(name);
    }

    void ParseValue(std::string_view line) {
        if (!key_) Fail("a value before the first key");
        std::string name;
        if (line.front() == '@') {
            line.remove_prefix(1);
        } else {
            name = ParseQuoted(line);
            if (!IsValidValueName(name)) Fail("invalid value name");
        }
        if (!StartsWith(line, "=")) Fail("'=' expected after the value name");
        line.remove_prefix(1);
        HiveValue value = ParseData(line);
        // This check keeps the rule that FormatValue relies on: text in the hive can be converted
        // to UTF-16.
        if (!IsValidData(value.type, value.data)) Fail("invalid text data");
        // ParseKey has created the key, so it exists. When a name appears twice under one key, the
        // later data replaces the earlier.
        hive_.SetValue(*key_, name, std::move(value));
    }

    // Reads a quoted text with \\ and \" escapes from the front of line.
    std::string ParseQuoted(std::string_view& line) {
        std::string text;
        // Starts at 1 because the callers have seen the opening quote. On success the view is
        // moved past the closing quote: from "a\"b"=dword:1 the result is a"b and =dword:1 remains
        // for the caller.
        for (std::size_t i = 1; i < line.size(); ++i) {
            if (line[i] == '"') {
                line.remove_prefix(i + 1);
                return text;
            }
            if (line[i] == '\\') {
                if (++i == line.size() || (line[i] != '\\' && line[i] != '"')) {
                    Fail("only \\\\ and \\\" may follow a backslash in quotes");
                }
            }
            text += line[i];
        }
        Fail("missing closing quote");
    }

    HiveValue ParseData(std::string_view data) {
        if (StartsWith(data, "\"")) {
            std::string text = ParseQuoted(data);
            if (!data.empty()) Fail("unexpected text after the closing quote");
            return {REG_SZ, AsBytes(text)};
        }
        if (StartsWith(data, "dword:")) {
            auto number = ParseHexNumber(data.substr(6));
            if (!number) Fail("a dword needs 1 to 8 hex digits");
            // The bytes are stored lowest first: dword:0000000a becomes 0a 00 00 00. FormatValue
            // puts them together in the same order.
            return {REG_DWORD,
                    {BYTE(*number), BYTE(*number >> 8), BYTE(*number >> 16), BYTE(*number >> 24)}};
        }
        if (StartsWith(data, "hex:")) return {REG_BINARY, ParseHexBytes(data.substr(4))};
        if (StartsWith(data, "hex(")) {
            auto close = data.find("):");
            // Without "):" the digits are empty, so the number fails to parse and Fail throws
            // before close is used below.
            auto type = ParseHexNumber(data.substr(4, close == data.npos ? 0 : close - 4));
            if (!type) Fail("hex(N): needs a type number of 1 to 8 hex digits");
            Bytes bytes = ParseHexBytes(data.substr(close + 2));
            // Text types are UTF-16LE in the file but UTF-8 in the hive; other types keep their
            // bytes untouched.
            if (!IsTextType(*type)) return {*type, std::move(bytes)};
            auto text = Utf16ToUtf8(AsText(bytes), ByteOrder::LittleEndian);
            if (!text) Fail("text data is not UTF-16");
            return {*type, AsBytes(*text)};
        }
        if (data == "-") Fail("value deletions are not supported");
        Fail("unknown kind of data");
    }

    // Reads comma-separated byte pairs, following lines that end in a backslash.
    Bytes ParseHexBytes(std::string_view first) {
        std::string joined(first);
        // Advancing line_ here makes Parse resume after the continuation lines, and a fault in the
        // bytes is reported at the last line joined. "01,\" followed by "  02" joins to "01,02".
        while (!joined.empty() && joined.back() == '\\') {
            joined.pop_back();
            if (line_ + 1 == lines_.size()) Fail("the value goes on past the end of the file");
            joined += TrimLeft(lines_[++line_]);
        }
        Bytes bytes;
        std::string_view rest = TrimLeft(joined);
        while (!rest.empty()) {
            std::size_t comma = rest.find(',');
            std::string_view item = TrimLeft(TrimRight(rest.substr(0, comma)));
            auto high = item.size() == 2 ? HexDigit(item[0]) : std::nullopt;
            auto low = item.size() == 2 ? HexDigit(item[1]) : std::nullopt;
            if (!high || !low) Fail("bytes must be two hex digits separated by commas");
            bytes.push_back(static_cast<BYTE>(*high << 4 | *low));
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            // Without this check the loop would end normally on "01," and hide a value that was
            // cut off.
            if (comma != std::string_view::npos && rest.empty()) Fail("a comma ends the bytes");
        }
        return bytes;
    }

    // lines_ points into text_, so text_ must stay unchanged while the parser works, and a copied
    // parser would still refer to the first one's text.
    std::string text_;
    std::vector<std::string_view> lines_;
    std::size_t line_ = 0;
    Hive hive_;
    // Unset until the first key line, which differs from "", the root.
    std::optional<std::string> key_;
};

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
    // The length is given because the set begins with a NUL, which would otherwise end it. A line
    // feed inside quotes would split the value over two lines for the parser.
    return AsText(data).find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos;
}

std::string FormatValue(std::string_view name, const HiveValue& value) {
    std::string line = (name.empty() ? std::string("@") : Quote(name)) + '=';
    // Text stored with its terminating NUL goes to hex to keep its exact size: "a" plus NUL is
    // written as hex(1):61,00,00,00.
    if (value.type == REG_SZ && FitsQuotes(value.data)) return line + Quote(AsText(value.data));
    char buffer[16];
    // A REG_DWORD of another size cannot be written as dword: and falls through to hex(4):, which
    // keeps its length.
    if (value.type == REG_DWORD && value.data.size() == 4) {
        // The top byte is widened to DWORD before the shift; as a promoted int, 0x80 or more would
        // reach the sign bit.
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
        if (i + 1 == bytes.size()) break;
        line += ',';
        // Folds only after a comma, where ParseHexBytes can join the lines again. The 3 leaves
        // room for the next pair and its comma, so with the backslash a continuation line stays
        // within 80 characters: two blanks and 25 bytes make 77, and the line is folded. A long
        // value name can still make the first line longer.
        if (line.size() + 3 >= kFoldWidth) {
            text += line + "\\\n";
            line = "  ";
        }
    }
    return text + line;
}

}  // namespace

Hive ParseHiveText(std::string_view file) { return Parser(DecodeFile(file)).Parse(); }

std::string FormatHiveText(const Hive& hive) {
    std::string text(kHeader);
    text += '\n';
    for (const auto& [path, values] : hive.Keys()) {
        // The root exists in every hive, so leaving it out when it has no values loses nothing.
        // Other keys are written even when empty, or they would vanish on the next read.
        if (path.empty() && values.empty()) continue;
        text += "\n[" + std::string(kRoot) + (path.empty() ? "" : "\\" + path) + "]\n";
        for (const auto& [name, value] : values) text += FormatValue(name, value) + '\n';
    }
    return text;
}

}  // namespace platform
