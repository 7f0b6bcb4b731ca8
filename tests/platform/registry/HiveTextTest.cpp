#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "platform/registry/HiveText.h"
#include "platform/text/TextEncoding.h"
#include "support/HiveBytes.h"

namespace {

using platform::Bytes;
using platform::Hive;
using platform::HiveValue;

using testing_support::BytesOf;

struct StoredValue {
    const char* label;
    // An empty name stands for the key's default value.
    std::string name;
    HiveValue value;
};
void PrintTo(const StoredValue& param, std::ostream* out) { *out << param.label; }

class HiveTextRoundTrip : public ::testing::TestWithParam<StoredValue> {};

TEST_P(HiveTextRoundTrip, ValueReadsBackWithExactTypeAndData) {
    Hive hive;
    hive.CreateKey("Software\\Zubo\\Spindo2");
    hive.SetValue("Software\\Zubo\\Spindo2", GetParam().name, GetParam().value);

    std::string text = platform::FormatHiveText(hive);

    // Whole trees are compared, so an extra or missing key fails as well as a changed type or
    // byte.
    EXPECT_EQ(platform::ParseHiveText(text).hive, hive) << text;
    // No written line may pass 80 characters. The 100 bytes of the long binary value need three
    // characters each, so they have to be folded over several lines.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

// Explicit lengths keep the zeros inside the texts, where a string made from the plain literal
// would stop at the first one. The ten bytes of the ExpandText case thus include the literal's own
// terminating zero as a second zero. Data whose length does not fit its type, such as a dword of 2
// bytes, must also come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfValue, HiveTextRoundTrip,
    ::testing::Values(
        StoredValue{"Text", "LastDrive", {REG_SZ, BytesOf("e:\\")}},
        StoredValue{"EmptyText", "LastDrive", {REG_SZ, {}}},
        StoredValue{"QuotesAndBackslashes", "Na\"me\\", {REG_SZ, BytesOf("a \"b\" \\\\c\\")}},
        StoredValue{"TextWithTerminatingZero", "T", {REG_SZ, BytesOf(std::string("abc\0", 4))}},
        StoredValue{"TextWithLineBreak", "T", {REG_SZ, BytesOf("two\r\nlines")}},
        StoredValue{"NonAsciiText",
                    "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87",
                    {REG_SZ, BytesOf("\xE2\x82\xAC 5")}},
        StoredValue{"NegativeDword", "Left", {REG_DWORD, {0xD4, 0xFE, 0xFF, 0xFF}}},
        StoredValue{"ShortDword", "D", {REG_DWORD, {1, 2}}},
        StoredValue{"ExpandText", "Path", {REG_EXPAND_SZ, BytesOf(std::string("%HOME%\\x\0", 10))}},
        StoredValue{"MultiText", "List", {REG_MULTI_SZ, BytesOf(std::string("one\0two\0\0", 9))}},
        StoredValue{"EmptyBinary", "Blob", {REG_BINARY, {}}},
        StoredValue{"LongBinaryIsFolded", "Blob", {REG_BINARY, Bytes(100, 0xAB)}},
        StoredValue{"Qword", "Big", {REG_QWORD, {0, 0, 0, 0, 1, 0, 0, 0}}},
        StoredValue{"NoType", "None", {REG_NONE, {7}}},
        StoredValue{"UnknownType", "Odd", {0x12345, {1, 2, 3}}},
        StoredValue{"DefaultValue", "", {REG_SZ, BytesOf("default")}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(HiveTextTest, WritesTheExportFormatLineByLine) {
    Hive hive;
    // Creating the deepest key makes the three above it. Software and Zubo hold no values of their
    // own and get no section in the text.
    hive.CreateKey("Software\\Zubo\\Spindo2\\Window");
    hive.SetValue("Software\\Zubo\\Spindo2", "LastDrive", {REG_SZ, BytesOf("e:\\")});
    hive.SetValue("Software\\Zubo\\Spindo2", "Note", {REG_SZ, BytesOf("say \"hi\"")});
    // The bytes are in little-endian order and are written as one number: D4 FE FF FF becomes
    // fffffed4, which is -300 as a signed value.
    hive.SetValue("Software\\Zubo\\Spindo2\\Window", "Left", {REG_DWORD, {0xD4, 0xFE, 0xFF, 0xFF}});
    // The four stored bytes are UTF-8 with a terminating zero. The file holds them as UTF-16,
    // hence the eight bytes after hex(2).
    hive.SetValue("Software\\Zubo\\Spindo2\\Window", "Path",
                  {REG_EXPAND_SZ, BytesOf(std::string("%A%\0", 4))});

    EXPECT_EQ(platform::FormatHiveText(hive),
              "Windows Registry Editor Version 5.00\n"
              "\n[HKEY_CURRENT_USER\\Software\\Zubo\\Spindo2]\n"
              "\"LastDrive\"=\"e:\\\\\"\n"
              "\"Note\"=\"say \\\"hi\\\"\"\n"
              "\n[HKEY_CURRENT_USER\\Software\\Zubo\\Spindo2\\Window]\n"
              "\"Left\"=dword:fffffed4\n"
              "\"Path\"=hex(2):25,00,41,00,25,00,00,00\n");
}

// Puts the byte order mark in front: FF FE for little-endian, FE FF for big-endian. The input must
// be valid UTF-8, otherwise value() throws.
std::string Utf16(std::string_view utf8, bool bigEndian) {
    std::string little = platform::Utf8ToUtf16Le(utf8).value();
    if (!bigEndian) return "\xFF\xFE" + little;
    // UTF-16 text has an even number of bytes, so i + 1 stays inside the string.
    for (std::size_t i = 0; i < little.size(); i += 2) std::swap(little[i], little[i + 1]);
    return "\xFE\xFF" + little;
}

TEST(HiveTextTest, ReadsUtf8AndUtf16OfEitherByteOrderWithCrlf) {
    // The second value is folded across a CRLF line end, so the backslash has to be recognised in
    // front of the carriage return too.
    const std::string text =
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Zubo]\r\n"
        "\"Name\"=\"Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \\\"x\\\"\"\r\n"
        "\"Bytes\"=hex:01,02,\\\r\n  03\r\n";
    Hive expected;
    expected.CreateKey("Software\\Zubo");
    expected.SetValue("Software\\Zubo", "Name",
                      {REG_SZ, BytesOf("Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \"x\"")});
    expected.SetValue("Software\\Zubo", "Bytes", {REG_BINARY, {1, 2, 3}});

    // The same text is read as plain UTF-8, as UTF-8 with a byte order mark and as UTF-16 in both
    // byte orders; each must give the same tree.
    EXPECT_EQ(platform::ParseHiveText(text).hive, expected);
    EXPECT_EQ(platform::ParseHiveText("\xEF\xBB\xBF" + text).hive, expected);
    EXPECT_EQ(platform::ParseHiveText(Utf16(text, false)).hive, expected);
    EXPECT_EQ(platform::ParseHiveText(Utf16(text, true)).hive, expected);
}

struct Unusable {
    const char* label;
    std::string text;
    std::string fault;  // the start of the error's message
};
void PrintTo(const Unusable& param, std::ostream* out) { *out << param.label; }

class HiveTextRejectsTheFile : public ::testing::TestWithParam<Unusable> {};

TEST_P(HiveTextRejectsTheFile, NamingTheLine) {
    try {
        // Faults of this kind leave no partial result: the call raises instead of returning a tree
        // with skipped lines.
        platform::ParseHiveText(GetParam().text);
        FAIL() << "parsed";
    } catch (const platform::HiveFormatError& error) {
        // Only the start of the message is compared, so a case can give just the part that matters
        // to it.
        EXPECT_EQ(std::string(error.what()).substr(0, GetParam().fault.size()), GetParam().fault)
            << error.what();
    }
}

const std::string kHeader = "Windows Registry Editor Version 5.00\n";
const std::string kHead = kHeader + "\n[HKEY_CURRENT_USER\\K]\n";

// A path of count keys, each name of length characters.
std::string DeepPath(int count, std::size_t length) {
    std::string path;
    // The separator goes in front of each name but the first: DeepPath(3, 2) gives kk\kk\kk.
    for (int i = 0; i < count; ++i) path += (i ? "\\" : "") + std::string(length, 'k');
    return path;
}

// Keys that share no level, each on a line of its own and levels deep: a few
// kilobytes that would make thousands of keys.
std::string DeepKeysSharingNothing(int keys, int levels) {
    std::string text = kHeader;
    for (int i = 0; i < keys; ++i) {
        // The number is the first level, so only levels - 1 names follow it. The differing numbers
        // keep the lines from sharing a key.
        text += "[HKEY_CURRENT_USER\\" + std::to_string(i) + "\\" + DeepPath(levels - 1, 1) + "]\n";
    }
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, HiveTextRejectsTheFile,
    ::testing::Values(
        Unusable{"Empty", "", "line 1: not a registry export"},
        Unusable{"OtherHeader", "Windows Registry Editor Version 4.00\n", "line 1: not a registry"},
        Unusable{"NotUtf16", "\xFF\xFEW\x00x", "the file is not UTF-16"},
        Unusable{"KeyNameTooLong", kHeader + "[HKEY_CURRENT_USER\\" + DeepPath(2, 256) + "]\n",
                 "line 2: a key name is longer than 255"},
        Unusable{"KeyTooDeep", kHeader + "\n[HKEY_CURRENT_USER\\" + DeepPath(513, 1) + "]\n",
                 "line 3: a key is more than 512 levels deep"},
        // 4 lines of 500 keys each in 4117 bytes, which may make 1281 keys.
        Unusable{"KeysFarBeyondTheFilesSize", DeepKeysSharingNothing(4, 500),
                 "line 4: more keys than a settings file of 4117 bytes can hold (1281)"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(HiveTextTest, KeysAtTheRegistrysLimitsAreRead) {
    std::string path = DeepPath(512, 1) + "\\" + std::string(255, 'n');
    // Takes out the last k and the backslash after it, 257 characters before the end. That leaves
    // 511 names of one character and the long one.
    path.erase(path.size() - 257, 2);  // 512 levels, the last 255 characters long
    platform::ParsedHive parsed =
        platform::ParseHiveText(kHeader + "[HKEY_CURRENT_USER\\" + path + "]\n");
    // Reaching the limits exactly must not even cost a skipped line.
    EXPECT_TRUE(parsed.skipped.empty());
    EXPECT_TRUE(parsed.hive.KeyExists(path));
}

// Every key on a line of its own, as an export writes them, even many.
TEST(HiveTextTest, AFileOfManyKeysEachOnItsOwnLineIsRead) {
    std::string text = kHeader;
    // The text grows by a line with each key, so the number of keys stays in proportion to the
    // size of the file.
    for (int i = 0; i < 20000; ++i) text += "[HKEY_CURRENT_USER\\" + std::to_string(i) + "]\n";
    platform::ParsedHive parsed = platform::ParseHiveText(text);
    EXPECT_TRUE(parsed.hive.KeyExists("19999"));
    // The names all differ and lie directly under the root, so the count shows that none was
    // dropped.
    EXPECT_EQ(parsed.hive.SubkeyNames("").size(), 20000u);
}

TEST(HiveTextTest, AValueFoldedPastTheEndIsSkipped) {
    platform::ParsedHive parsed = platform::ParseHiveText(kHead + "\"a\"=hex:01,\\\n\n");
    EXPECT_EQ(
        parsed.skipped,
        (std::vector<platform::SkippedLine>{{4, "the value goes on past the end of the file"}}));
    EXPECT_EQ(parsed.hive.FindValue("K", "a"), nullptr);
}

struct SkippedCase {
    const char* label;
    std::string text;
    // Counted from 1 over the whole text, header included.
    std::size_t line;
    std::string fault;  // the start of the reason
};
void PrintTo(const SkippedCase& param, std::ostream* out) { *out << param.label; }

class HiveTextSkips : public ::testing::TestWithParam<SkippedCase> {};

// Each case's line would set "a" in K (or a key of its own); the file still
// reads, with that line left out and listed.
TEST_P(HiveTextSkips, TheLineAndNothingElse) {
    // The value added at the end shows that reading goes on after the fault, since a second
    // skipped line would fail the count. Cases that leave K by a key line therefore name K again.
    // In FoldBrokenOffByAValue the added line is also what breaks the fold.
    platform::ParsedHive parsed = platform::ParseHiveText(GetParam().text + "\"z\"=dword:7\n");
    ASSERT_EQ(parsed.skipped.size(), 1u);
    EXPECT_EQ(parsed.skipped[0].number, GetParam().line);
    EXPECT_EQ(parsed.skipped[0].fault.substr(0, GetParam().fault.size()), GetParam().fault)
        << parsed.skipped[0].fault;
    // Nothing of the skipped line may remain, neither its value nor a key it would have made below
    // K.
    EXPECT_EQ(parsed.hive.FindValue("K", "a"), nullptr);
    EXPECT_EQ(parsed.hive.SubkeyNames("K").size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, HiveTextSkips,
    ::testing::Values(
        SkippedCase{"BadUtf8", kHead + "\"a\"=\"\xC3\"\n", 4, "the line is not UTF-8"},
        SkippedCase{"OldFormatBeyondAscii", "REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"a\"=\"Za\xBF\"\n",
                    3, "8-bit text"},
        SkippedCase{"OldFormatTextBeyondAscii",
                    "REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"a\"=hex(2):41,bf,00\n", 3, "8-bit text"},
        SkippedCase{"OtherRoot", kHead + "[HKEY_LOCAL_MACHINE\\K]\n[HKEY_CURRENT_USER\\K]\n", 4,
                    "only keys of HKEY_CURRENT_USER"},
        SkippedCase{"EmptyKeyName", kHead + "[HKEY_CURRENT_USER\\K\\\\b]\n[HKEY_CURRENT_USER\\K]\n",
                    4, "invalid key name"},
        SkippedCase{"UnclosedKey", kHead + "[HKEY_CURRENT_USER\\K\\b\n[HKEY_CURRENT_USER\\K]\n", 4,
                    "a key line must end"},
        SkippedCase{"RootDeletion", kHead + "[-HKEY_CURRENT_USER]\n[HKEY_CURRENT_USER\\K]\n", 4,
                    "HKEY_CURRENT_USER itself"},
        SkippedCase{"UnclosedName", kHead + "\"a=dword:1\n", 4, "missing closing quote"},
        SkippedCase{"UnclosedText", kHead + "\"a\"=\"b\n", 4, "missing closing quote"},
        SkippedCase{"UnknownEscape", kHead + "\"a\"=\"\\n\"\n", 4, "only"},
        SkippedCase{"TextAfterQuote", kHead + "\"a\"=\"b\"c\n", 4, "unexpected text"},
        SkippedCase{"LongDword", kHead + "\"a\"=dword:123456789\n", 4, "a dword"},
        SkippedCase{"UpperCaseDword", kHead + "\"a\"=DWORD:1\n", 4, "unknown kind"},
        SkippedCase{"SingleDigitByte", kHead + "\"a\"=hex:1,02\n", 4, "bytes"},
        SkippedCase{"TwoCommas", kHead + "\"a\"=hex:01,,02\n", 4, "bytes"},
        SkippedCase{"FoldBrokenOffByAValue", kHead + "\"a\"=hex:01,\\\n", 4,
                    "the folded value breaks off"},
        SkippedCase{"OddUtf16Text", kHead + "\"a\"=hex(2):41,00,42\n", 4, "text data"},
        SkippedCase{"UnknownData", kHead + "\"a\"=qword:1\n", 4, "unknown kind"},
        SkippedCase{"ValueOfADeletedKey",
                    kHead + "[-HKEY_CURRENT_USER\\J]\n\"a\"=dword:1\n"
                            "[HKEY_CURRENT_USER\\K]\n",
                    5, "a value outside"},
        SkippedCase{"Junk", kHead + "junk\n", 4, "neither a key nor a value"}),
    [](const auto& info) { return std::string(info.param.label); });

struct ReadValue {
    std::string key;
    std::string name;
    std::optional<HiveValue> value;  // nullopt: the value must be missing
};

struct EditorCase {
    const char* label;
    std::string lines;   // after the header and the key line of K
    const char* editor;  // what the registry editor does with the lines
    std::vector<ReadValue> read;
    // Line numbers in the order they are reported; an empty list means that every line was
    // accepted.
    std::vector<std::size_t> skipped;  // the lines listed as left out
};
void PrintTo(const EditorCase& param, std::ostream* out) { *out << param.label; }

class HiveTextAsTheEditor : public ::testing::TestWithParam<EditorCase> {};

TEST_P(HiveTextAsTheEditor, ReadsTheLines) {
    const EditorCase& c = GetParam();
    platform::ParsedHive parsed = platform::ParseHiveText(kHead + c.lines);
    for (const ReadValue& v : c.read) {
        const HiveValue* found = parsed.hive.FindValue(v.key, v.name);
        if (!v.value) {
            EXPECT_EQ(found, nullptr) << v.key << " " << v.name;
        } else {
            // The pointer is used on the next line, so a missing value has to end the test here.
            ASSERT_NE(found, nullptr) << v.key << " " << v.name;
            EXPECT_EQ(*found, *v.value) << v.key << " " << v.name;
        }
    }
    std::vector<std::size_t> skipped;
    // Only the numbers are compared, because the wording of the faults is checked by other tests.
    for (const auto& line : parsed.skipped) skipped.push_back(line.number);
    EXPECT_EQ(skipped, c.skipped);
}

TEST(HiveTextTest, ABrokenFoldNamesTheLineWhereItBreaks) {
    platform::ParsedHive parsed =
        platform::ParseHiveText(kHead + "\"a\"=hex:01,\\\n  02,\\\n  ,03,\\\n  04\n");
    EXPECT_EQ(parsed.skipped,
              (std::vector<platform::SkippedLine>{
                  {4, "the folded value breaks off on line 6: a line goes on with a comma"}}));
    EXPECT_EQ(parsed.hive.FindValue("K", "a"), nullptr);
}

// The number 1 as its four little-endian bytes, shared by the cases below.
const HiveValue kOne{REG_DWORD, {1, 0, 0, 0}};

// The folded bytes in the first case are "Lin" and two zeros in UTF-16, ten bytes in the file and
// five once stored as UTF-8. In ByteSplitOverTwoLines the 7 and the 5 must not be joined into the
// byte 75. Where a fold is refused, its number is 4, the line on which the value starts, and the
// following value b must still be read.
INSTANTIATE_TEST_SUITE_P(
    FilesMadeByHand, HiveTextAsTheEditor,
    ::testing::Values(EditorCase{"CommentLineInsideAFold",
                                 "\"a\"=hex(7):4c,00,69,00,\\\n  ;a comment\n  6e,00,00,00,00,00\n"
                                 "\"b\"=dword:1\n",
                                 "passes over the comment line and reads the value on",
                                 {{"K", "a",
                                   HiveValue{REG_MULTI_SZ, BytesOf(std::string("Lin\0\0", 5))}},
                                  {"K", "b", kOne}},
                                 {}},
                      EditorCase{"KeyNameEndingInBackslashes",
                                 "[HKEY_CURRENT_USER\\K\\Sub\\]\n\"a\"=dword:1\n"
                                 "[HKEY_CURRENT_USER\\K\\Other\\\\]\n\"b\"=dword:1\n",
                                 "drops the backslashes and keeps the key",
                                 {{"K\\Sub", "a", kOne}, {"K\\Other", "b", kOne}},
                                 {}},
                      EditorCase{"BlanksAfterDword",
                                 "\"a\"=dword:  00000008\n\"b\"=dword:\t1\n",
                                 "reads the number",
                                 {{"K", "a", HiveValue{REG_DWORD, {8, 0, 0, 0}}}, {"K", "b", kOne}},
                                 {}},
                      EditorCase{"ContinuationStartingWithAComma",
                                 "\"a\"=hex:01,02\\\n  ,03\n\"b\"=dword:1\n",
                                 "refuses the value",
                                 {{"K", "a", std::nullopt}, {"K", "b", kOne}},
                                 {4}},
                      EditorCase{"ByteSplitOverTwoLines",
                                 "\"a\"=hex:01,7\\\n5,00\n\"b\"=dword:1\n",
                                 "refuses the value",
                                 {{"K", "a", std::nullopt}, {"K", "b", kOne}},
                                 {4}},
                      EditorCase{"LineHoldingOnlyABackslash",
                                 "\"a\"=hex:01,\\\n\\\n  02\n\"b\"=dword:1\n",
                                 "refuses the value",
                                 {{"K", "a", std::nullopt}, {"K", "b", kOne}},
                                 {4}},
                      // A value line that follows a broken fold is whole by itself, so it
                      // is kept rather than lost with the broken value.
                      EditorCase{"ValueAfterABrokenFold",
                                 "\"a\"=hex:01,\\\n\"b\"=dword:1\n",
                                 "refuses both the broken value and the value after it",
                                 {{"K", "a", std::nullopt}, {"K", "b", kOne}},
                                 {4}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
