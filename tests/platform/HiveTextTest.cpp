/*
 * Checks the text form of the hive in both directions. Values of many types are written and read
 * back, one small hive is compared with its exact export text, and the same export is read in
 * several encodings. The last group feeds in faulty texts and expects a HiveFormatError whose
 * message starts with the line and the kind of fault. The two larger groups are parameterized, so
 * a new case is one more entry in a table.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "platform/registry/HiveText.h"
#include "platform/registry/TextEncoding.h"

namespace {

using platform::Bytes;
using platform::Hive;
using platform::HiveValue;

// Takes the bytes as they stand and adds no terminating zero. Data with zeros inside must come as
// a std::string of given length, since a plain literal would end at its first zero.
Bytes B(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The label becomes part of the test's name, so it must be unique in its table and made up of
// letters, digits or underscores.
struct StoredValue {
    const char* label;
    std::string name;
    HiveValue value;
};
// GoogleTest finds this by argument type and prints the label in its messages instead of the raw
// bytes of the struct.
void PrintTo(const StoredValue& param, std::ostream* out) { *out << param.label; }

class HiveTextRoundTrip : public ::testing::TestWithParam<StoredValue> {};

TEST_P(HiveTextRoundTrip, ValueReadsBackWithExactTypeAndData) {
    Hive hive;
    hive.CreateKey("Software\\Zubo\\Spindo2");
    hive.SetValue("Software\\Zubo\\Spindo2", GetParam().name, GetParam().value);

    std::string text = platform::FormatHiveText(hive);

    EXPECT_EQ(platform::ParseHiveText(text), hive) << text;
    std::istringstream lines(text);
    // Long data has to be folded: 100 bytes at two digits each with commas between them come to
    // 299 characters, far over the 80 allowed on a line.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

// Each entry is a value that a careless writer would change. Text with its own terminating zero
// must differ from text without one, a dword of two bytes must not be filled up to four, and an
// unknown type number must survive. NegativeDword is stored with the low byte first: D4 FE FF FF
// is FFFFFED4, or -300. An empty name stands for the key's default value.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfValue, HiveTextRoundTrip,
    ::testing::Values(
        StoredValue{"Text", "LastDrive", {REG_SZ, B("e:\\")}},
        StoredValue{"EmptyText", "LastDrive", {REG_SZ, {}}},
        StoredValue{"QuotesAndBackslashes", "Na\"me\\", {REG_SZ, B("a \"b\" \\\\c\\")}},
        StoredValue{"TextWithTerminatingZero", "T", {REG_SZ, B(std::string("abc\0", 4))}},
        StoredValue{"TextWithLineBreak", "T", {REG_SZ, B("two\r\nlines")}},
        StoredValue{
            "NonAsciiText", "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87", {REG_SZ, B("\xE2\x82\xAC 5")}},
        StoredValue{"NegativeDword", "Left", {REG_DWORD, {0xD4, 0xFE, 0xFF, 0xFF}}},
        StoredValue{"ShortDword", "D", {REG_DWORD, {1, 2}}},
        StoredValue{"ExpandText", "Path", {REG_EXPAND_SZ, B(std::string("%HOME%\\x\0", 10))}},
        StoredValue{"MultiText", "List", {REG_MULTI_SZ, B(std::string("one\0two\0\0", 9))}},
        StoredValue{"EmptyBinary", "Blob", {REG_BINARY, {}}},
        StoredValue{"LongBinaryIsFolded", "Blob", {REG_BINARY, Bytes(100, 0xAB)}},
        StoredValue{"Qword", "Big", {REG_QWORD, {0, 0, 0, 0, 1, 0, 0, 0}}},
        StoredValue{"NoType", "None", {REG_NONE, {7}}},
        StoredValue{"UnknownType", "Odd", {0x12345, {1, 2, 3}}},
        StoredValue{"DefaultValue", "", {REG_SZ, B("default")}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(HiveTextTest, WritesTheExportFormatLineByLine) {
    Hive hive;
    // Creates the three keys above Window as well, which is why the export has a header for each
    // of them.
    hive.CreateKey("Software\\Zubo\\Spindo2\\Window");
    hive.SetValue("Software\\Zubo\\Spindo2", "LastDrive", {REG_SZ, B("e:\\")});
    hive.SetValue("Software\\Zubo\\Spindo2", "Note", {REG_SZ, B("say \"hi\"")});
    hive.SetValue("Software\\Zubo\\Spindo2\\Window", "Left", {REG_DWORD, {0xD4, 0xFE, 0xFF, 0xFF}});
    hive.SetValue("Software\\Zubo\\Spindo2\\Window", "Path",
                  {REG_EXPAND_SZ, B(std::string("%A%\0", 4))});

    // A dword is written as a number, so its bytes appear in reverse: D4 FE FF FF gives fffffed4.
    // Expandable text is written as UTF-16 bytes with the low byte first, so "%A%" and its zero
    // take eight bytes: 25,00 then 41,00 then 25,00 then 00,00.
    EXPECT_EQ(platform::FormatHiveText(hive),
              "Windows Registry Editor Version 5.00\n"
              "\n[HKEY_CURRENT_USER\\Software]\n"
              "\n[HKEY_CURRENT_USER\\Software\\Zubo]\n"
              "\n[HKEY_CURRENT_USER\\Software\\Zubo\\Spindo2]\n"
              "\"LastDrive\"=\"e:\\\\\"\n"
              "\"Note\"=\"say \\\"hi\\\"\"\n"
              "\n[HKEY_CURRENT_USER\\Software\\Zubo\\Spindo2\\Window]\n"
              "\"Left\"=dword:fffffed4\n"
              "\"Path\"=hex(2):25,00,41,00,25,00,00,00\n");
}

std::string Utf16(std::string_view utf8, bool bigEndian) {
    // value() throws if the text is not valid UTF-8, so a broken test text cannot pass unnoticed.
    std::string little = platform::Utf8ToUtf16Le(utf8).value();
    if (!bigEndian) return "\xFF\xFE" + little;
    // Swaps the two bytes of each unit, so "W" goes from 57 00 to 00 57. UTF-16 has an even number
    // of bytes, which keeps i + 1 within the text. The byte order mark is put in front afterwards,
    // already in the right order.
    for (std::size_t i = 0; i < little.size(); i += 2) std::swap(little[i], little[i + 1]);
    return "\xFE\xFF" + little;
}

TEST(HiveTextTest, ReadsUtf8AndUtf16OfEitherByteOrderWithCrlf) {
    // The folded value ends its first line in a backslash before CRLF and goes on after two
    // spaces; all three bytes must be read as one value. The name holds letters outside ASCII, so
    // a wrong decoding shows.
    const std::string text =
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Zubo]\r\n"
        "\"Name\"=\"Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \\\"x\\\"\"\r\n"
        "\"Bytes\"=hex:01,02,\\\r\n  03\r\n";
    Hive expected;
    expected.CreateKey("Software\\Zubo");
    expected.SetValue("Software\\Zubo", "Name",
                      {REG_SZ, B("Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \"x\"")});
    expected.SetValue("Software\\Zubo", "Bytes", {REG_BINARY, {1, 2, 3}});

    EXPECT_EQ(platform::ParseHiveText(text), expected);
    // The same text with a UTF-8 byte order mark, which must not be taken for part of the header
    // line.
    EXPECT_EQ(platform::ParseHiveText("\xEF\xBB\xBF" + text), expected);
    EXPECT_EQ(platform::ParseHiveText(Utf16(text, false)), expected);
    EXPECT_EQ(platform::ParseHiveText(Utf16(text, true)), expected);
}

struct Malformed {
    const char* label;
    std::string text;
    std::string fault;  // the start of the error's message
};
void PrintTo(const Malformed& param, std::ostream* out) { *out << param.label; }

class HiveTextRejects : public ::testing::TestWithParam<Malformed> {};

TEST_P(HiveTextRejects, NamingTheLine) {
    try {
        platform::ParseHiveText(GetParam().text);
        // Reached only if the faulty text was accepted. An exception of another type is not caught
        // below and fails the test as well.
        FAIL() << "parsed";
    } catch (const platform::HiveFormatError& error) {
        // Compares only as many characters as the expected fault has, so the rest of the message
        // may vary.
        EXPECT_EQ(std::string(error.what()).substr(0, GetParam().fault.size()), GetParam().fault)
            << error.what();
    }
}

const std::string kHead = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\K]\n";

INSTANTIATE_TEST_SUITE_P(
    Faults, HiveTextRejects,
    ::testing::Values(
        Malformed{"Empty", "", "line 1: not a registry export"},
        Malformed{"OldFormat", "REGEDIT4\n\n[HKEY_CURRENT_USER\\K]\n",
                  "line 1: not a registry export"},
        Malformed{"NotText", "\xFF\xFEW\x00x", "the file is not text"},
        Malformed{"BadUtf8", kHead + "\"a\"=\"\xC3\"\n", "the file is not text"},
        Malformed{"ValueBeforeKey", "Windows Registry Editor Version 5.00\n\"a\"=dword:1\n",
                  "line 2: a value before the first key"},
        Malformed{"OtherRoot", "Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\S]\n",
                  "line 2: only keys of HKEY_CURRENT_USER"},
        Malformed{"KeyDeletion", "Windows Registry Editor Version 5.00\n[-HKEY_CURRENT_USER\\S]\n",
                  "line 2: key deletions"},
        Malformed{"EmptyKeyName",
                  "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\a\\\\b]\n",
                  "line 2: invalid key name"},
        Malformed{"UnclosedKey", "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\a\n",
                  "line 2: a key line must end"},
        Malformed{"UnclosedName", kHead + "\"a=dword:1\n", "line 4: missing closing quote"},
        Malformed{"UnclosedText", kHead + "\"a\"=\"b\n", "line 4: missing closing quote"},
        Malformed{"UnknownEscape", kHead + "\"a\"=\"\\n\"\n", "line 4: only"},
        Malformed{"TextAfterQuote", kHead + "\"a\"=\"b\"c\n", "line 4: unexpected text"},
        Malformed{"LongDword", kHead + "\"a\"=dword:123456789\n", "line 4: a dword"},
        Malformed{"SingleDigitByte", kHead + "\"a\"=hex:1,02\n", "line 4: bytes"},
        Malformed{"TrailingComma", kHead + "\"a\"=hex:01,02,\n", "line 4: a comma"},
        Malformed{"FoldedPastTheEnd", kHead + "\"a\"=hex:01,\\", "line 4: the value goes on"},
        Malformed{"OddUtf16Text", kHead + "\"a\"=hex(2):41,00,42\n", "line 4: text data"},
        Malformed{"ValueDeletion", kHead + "\"a\"=-\n", "line 4: value deletions"},
        Malformed{"UnknownData", kHead + "\"a\"=qword:1\n", "line 4: unknown kind"},
        Malformed{"Junk", kHead + "junk\n", "line 4: neither a key nor a value"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
