#include <algorithm>
#include <optional>
#include <vector>

#include "platform/registry/HiveText.h"
#include "platform/text/AsciiText.h"
#include "platform/text/TextEncoding.h"

namespace platform {
namespace {

constexpr std::string_view kOldHeader = "REGEDIT4";

// Why a line is left out of the hive.
struct Skip {
    std::string fault;
};

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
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
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    DWORD number = 0;
    for (char c : digits) {
        auto digit = HexDigit(c);
        if (!digit) return std::nullopt;
        number = (number << 4) | *digit;
    }
    return number;
}

// What may follow a value's data: nothing, or a comment.
void ExpectLineEnd(std::string_view rest) {
    rest = Trim(rest);
    if (!rest.empty() && rest.front() != ';') throw Skip{"unexpected text after the data"};
}

// The file's text as UTF-8 when a byte-order mark names UTF-16; 8-bit text is
// kept as it is and checked line by line.
std::string DecodeFile(std::string_view file) {
    std::optional<std::string> text;
    if (StartsWith(file, "\xFF\xFE")) {
        text = Utf16ToUtf8(file.substr(2), ByteOrder::LittleEndian);
    } else if (StartsWith(file, "\xFE\xFF")) {
        text = Utf16ToUtf8(file.substr(2), ByteOrder::BigEndian);
    } else {
        if (StartsWith(file, "\xEF\xBB\xBF")) file.remove_prefix(3);
        text = std::string(file);
    }
    if (!text) throw HiveFormatError("the file is not UTF-16 text");
    return *text;
}

// Splits at LF, CRLF or CR.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

// How many keys a file of this size may make. A key costs about two hundred
// bytes in memory, and a line naming a new deep key makes one for each of its
// levels: without a bound a few megabytes of deep keys take gigabytes. An
// export names every key on a line of its own, which takes more than sixteen
// bytes, so no file the registry editor wrote comes near the bound.
std::size_t KeyBudget(std::size_t fileSize) { return 1024 + fileSize / 16; }

class Parser {
public:
    explicit Parser(std::string decoded)
        : text_(std::move(decoded)),
          lines_(SplitLines(text_)),
          keyBudget_(KeyBudget(text_.size())) {}

    ParsedHive Parse() {
        std::string_view header = Trim(lines_.front());
        if (header != kHiveTextHeader && header != kOldHeader) {
            throw HiveFormatError("line 1: not a registry export (the first line is not \"" +
                                  std::string(kHiveTextHeader) + "\")");
        }
        eightBit_ = header == kOldHeader;
        for (line_ = 1; line_ < lines_.size(); ++line_) {
            std::size_t first = line_;
            try {
                ParseLine(Trim(lines_[line_]));
            } catch (const Skip& skip) {
                result_.skipped.push_back({first + 1, skip.fault});
            }
        }
        return std::move(result_);
    }

private:
    void ParseLine(std::string_view line) {
        if (line.empty() || line.front() == ';') return;
        // Values after a key line that is skipped must not land in the key before it.
        if (line.front() == '[') key_.reset();
        if (eightBit_ && !IsAscii(line)) throw Skip{"8-bit text of an unknown code page"};
        if (!IsValidUtf8(line)) throw Skip{"the line is not UTF-8 text"};
        if (line.front() == '[') {
            ParseKey(line);
        } else if (line.front() == '"' || line.front() == '@') {
            ParseValue(line);
        } else {
            throw Skip{"neither a key nor a value"};
        }
    }

    void ParseKey(std::string_view line) {
        if (line.back() != ']') throw Skip{"a key line must end with ']'"};
        std::string_view name = line.substr(1, line.size() - 2);
        bool deletion = StartsWith(name, "-");
        if (deletion) name.remove_prefix(1);
        if (name.size() < kHiveTextRoot.size() ||
            !SameName(name.substr(0, kHiveTextRoot.size()), kHiveTextRoot)) {
            throw Skip{"only keys of HKEY_CURRENT_USER can be kept"};
        }
        name.remove_prefix(kHiveTextRoot.size());
        // The registry editor drops backslashes that end a key's name.
        while (!name.empty() && name.back() == '\\') name.remove_suffix(1);
        if (!name.empty()) {
            if (name.front() != '\\') throw Skip{"only keys of HKEY_CURRENT_USER can be kept"};
            name.remove_prefix(1);
            CheckLimits(name);
            if (!IsValidKeyPath(name)) throw Skip{"invalid key name"};
        }
        if (deletion) {
            if (name.empty()) throw Skip{"HKEY_CURRENT_USER itself cannot be deleted"};
            result_.hive.DeleteKey(name);
            return;
        }
        keysMade_ += result_.hive.CreateKey(name);
        if (keysMade_ > keyBudget_) {
            Fail("more keys than a settings file of " + std::to_string(text_.size()) +
                 " bytes can hold (" + std::to_string(keyBudget_) + ")");
        }
        key_ = std::string(name);
    }

    // A key beyond the registry's limits makes the whole file unusable: the
    // registry editor could not have written it.
    void CheckLimits(std::string_view path) const {
        std::size_t depth = 1;
        std::size_t start = 0;
        for (std::size_t i = 0; i <= path.size(); ++i) {
            if (i < path.size() && path[i] != '\\') continue;
            if (Utf16Length(path.substr(start, i - start)) > kMaxKeyNameLength) {
                Fail("a key name is longer than " + std::to_string(kMaxKeyNameLength) +
                     " characters");
            }
            if (i < path.size() && ++depth > kMaxKeyDepth) {
                Fail("a key is more than " + std::to_string(kMaxKeyDepth) + " levels deep");
            }
            start = i + 1;
        }
    }

    [[noreturn]] void Fail(const std::string& fault) const {
        throw HiveFormatError("line " + std::to_string(line_ + 1) + ": " + fault);
    }

    void ParseValue(std::string_view line) {
        if (!key_) throw Skip{"a value outside a key that can be kept"};
        std::string name;
        if (line.front() == '@') {
            line.remove_prefix(1);
        } else {
            name = ParseQuoted(line);
            if (!IsValidValueName(name)) throw Skip{"invalid value name"};
        }
        line = Trim(line);
        if (!StartsWith(line, "=")) throw Skip{"'=' expected after the value name"};
        std::string_view data = Trim(line.substr(1));
        if (StartsWith(data, "-")) {
            ExpectLineEnd(data.substr(1));
            result_.hive.DeleteValue(*key_, name);
            return;
        }
        HiveValue value = ParseData(data);
        if (!IsValidData(value.type, value.data)) throw Skip{"invalid text data"};
        result_.hive.SetValue(*key_, name, std::move(value));
    }

    // Reads a quoted text with \\ and \" escapes from the front of line.
    static std::string ParseQuoted(std::string_view& line) {
        std::string text;
        for (std::size_t i = 1; i < line.size(); ++i) {
            if (line[i] == '"') {
                line.remove_prefix(i + 1);
                return text;
            }
            if (line[i] == '\\') {
                if (++i == line.size() || (line[i] != '\\' && line[i] != '"')) {
                    throw Skip{"only \\\\ and \\\" may follow a backslash in quotes"};
                }
            }
            text += line[i];
        }
        throw Skip{"missing closing quote"};
    }

    HiveValue ParseData(std::string_view data) {
        if (StartsWith(data, "\"")) {
            std::string text = ParseQuoted(data);
            ExpectLineEnd(data);
            return {REG_SZ, AsBytes(text)};
        }
        if (StartsWith(data, "dword:")) {
            data = Trim(data.substr(6));
            std::size_t end = std::min(data.find_first_of(" \t;"), data.size());
            auto number = ParseHexNumber(data.substr(0, end));
            if (!number) throw Skip{"a dword needs 1 to 8 hex digits"};
            ExpectLineEnd(data.substr(end));
            return {REG_DWORD,
                    {BYTE(*number), BYTE(*number >> 8), BYTE(*number >> 16), BYTE(*number >> 24)}};
        }
        if (StartsWith(data, "hex:")) return {REG_BINARY, ParseHexBytes(data.substr(4))};
        if (StartsWith(data, "hex(")) {
            auto close = data.find("):");
            if (close == std::string_view::npos) throw Skip{"hex(N): expected"};
            std::string_view digits = data.substr(4, close - 4);
            if (StartsWith(digits, "0x") || StartsWith(digits, "0X")) digits.remove_prefix(2);
            auto type = ParseHexNumber(digits);
            if (!type) throw Skip{"hex(N): needs a type number of 1 to 8 hex digits"};
            Bytes bytes = ParseHexBytes(data.substr(close + 2));
            if (!IsTextType(*type)) return {*type, std::move(bytes)};
            return {*type, TextOf(bytes)};
        }
        throw Skip{"unknown kind of data"};
    }

    // Text types in hex: UTF-16 in a Unicode export, 8-bit in REGEDIT4.
    Bytes TextOf(const Bytes& bytes) const {
        std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (eightBit_) {
            if (!IsAscii(raw)) throw Skip{"8-bit text of an unknown code page"};
            return bytes;
        }
        auto text = Utf16ToUtf8(raw, ByteOrder::LittleEndian);
        if (!text) throw Skip{"text data is not UTF-16"};
        return AsBytes(*text);
    }

    // Reads the bytes of hex data as the registry editor does, line by line:
    // each line holds whole bytes separated by commas, and a backslash after
    // the last comma carries the value on to the next line that is neither
    // blank nor a comment. A value that breaks off is left out with the lines
    // that go on with it, so that none of them is read as something else.
    Bytes ParseHexBytes(std::string_view first) {
        Bytes bytes;
        FoldPiece piece = PieceOf(first);
        for (bool continued = false;; continued = true) {
            try {
                ReadHexLine(piece, continued, bytes);
            } catch (const Skip& skip) {
                const std::size_t broken = line_ + 1;
                if (piece.goesOn) SkipRestOfFold();
                if (!continued) throw;
                throw Skip{"the folded value breaks off on line " + std::to_string(broken) + ": " +
                           skip.fault};
            }
            if (!piece.goesOn) return bytes;
            std::size_t next = NextContentLine();
            if (next == lines_.size()) throw Skip{"the value goes on past the end of the file"};
            if (StartsEntry(lines_[next])) throw Skip{"the folded value breaks off"};
            line_ = next;
            piece = PieceOf(lines_[line_]);
        }
    }

    // A line's hex text without its comment, and whether a backslash ends it.
    struct FoldPiece {
        std::string_view bytes;
        bool goesOn = false;
    };

    static FoldPiece PieceOf(std::string_view line) {
        FoldPiece piece{Trim(line.substr(0, line.find(';')))};
        piece.goesOn = !piece.bytes.empty() && piece.bytes.back() == '\\';
        if (piece.goesOn) piece.bytes = Trim(piece.bytes.substr(0, piece.bytes.size() - 1));
        return piece;
    }

    // One line's bytes. A line that goes on ends with a comma (or holds no
    // byte at all on the value's own line); a line that continues a value
    // starts with a byte.
    static void ReadHexLine(FoldPiece piece, bool continued, Bytes& bytes) {
        std::string_view rest = piece.bytes;
        if (continued && rest.empty()) throw Skip{"a line holds only a backslash"};
        if (continued && rest.front() == ',') throw Skip{"a line goes on with a comma"};
        if (piece.goesOn && !rest.empty() && rest.back() != ',') {
            throw Skip{"the backslash that folds the value must follow a comma"};
        }
        while (!rest.empty()) {
            std::size_t comma = rest.find(',');
            std::string_view item = Trim(rest.substr(0, comma));
            auto high = item.size() == 2 ? HexDigit(item[0]) : std::nullopt;
            auto low = item.size() == 2 ? HexDigit(item[1]) : std::nullopt;
            if (!high || !low) throw Skip{"bytes must be two hex digits separated by commas"};
            bytes.push_back(static_cast<BYTE>(*high << 4 | *low));
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
    }

    // Passes over the lines that go on with a value that broke off.
    void SkipRestOfFold() {
        for (bool goesOn = true; goesOn;) {
            std::size_t next = NextContentLine();
            if (next == lines_.size() || StartsEntry(lines_[next])) return;
            line_ = next;
            goesOn = PieceOf(lines_[line_]).goesOn;
        }
    }

    // The first line after line_ that is neither blank nor a comment, or the
    // number of lines when there is none.
    std::size_t NextContentLine() const {
        std::size_t next = line_ + 1;
        while (next < lines_.size()) {
            std::string_view line = Trim(lines_[next]);
            if (!line.empty() && line.front() != ';') break;
            ++next;
        }
        return next;
    }

    static bool StartsEntry(std::string_view line) {
        line = Trim(line);
        return line.front() == '[' || line.front() == '"' || line.front() == '@';
    }

    std::string text_;
    std::vector<std::string_view> lines_;
    std::size_t line_ = 0;
    bool eightBit_ = false;
    ParsedHive result_;
    std::optional<std::string> key_;
    std::size_t keysMade_ = 0;
    std::size_t keyBudget_;
};

}  // namespace

ParsedHive ParseHiveText(std::string_view file) { return Parser(DecodeFile(file)).Parse(); }

}  // namespace platform
