/*
 * Checks the in-memory tree of keys and values, without any file. Keys are created by
 * backslash-separated paths, values are set in keys that exist, and the results are read back
 * through lookups or a visit of the whole tree. Names match without regard to case in every call,
 * but the first spelling is the one kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/registry/Hive.h"

namespace {

using platform::Hive;
using platform::HiveValue;

// Lists the paths in the order the visit gives them. The root comes first, as an empty path.
std::vector<std::string> KeyPaths(const Hive& hive) {
    std::vector<std::string> paths;
    hive.VisitKeys([&](std::string_view path, const platform::HiveValues&, bool) {
        paths.emplace_back(path);
    });
    return paths;
}

TEST(HiveTest, KeyNamesIgnoreCaseAndKeepTheSpellingTheyWereCreatedWith) {
    Hive hive;
    // The result is the number of keys newly made: two here, then one for Spindo2 alone, then none
    // because only the case differs.
    EXPECT_EQ(hive.CreateKey("Software\\Zubo"), 2u);
    EXPECT_TRUE(hive.KeyExists("SOFTWARE\\zubo"));
    EXPECT_EQ(hive.CreateKey("software\\ZUBO\\Spindo2"), 1u);
    EXPECT_EQ(hive.CreateKey("SOFTWARE\\Zubo\\spindo2"), 0u);

    EXPECT_EQ(KeyPaths(hive), (std::vector<std::string>{"", "Software", "Software\\Zubo",
                                                        "Software\\Zubo\\Spindo2"}));
}

TEST(HiveTest, ValueNamesIgnoreCaseAndKeepTheFirstSpelling) {
    Hive hive;
    hive.CreateKey("Window");
    hive.SetValue("window", "Left", {REG_DWORD, {1, 0, 0, 0}});
    // The second write replaces the data, 1 by 2, but not the name.
    hive.SetValue("WINDOW", "LEFT", {REG_DWORD, {2, 0, 0, 0}});

    const platform::HiveValues* values = hive.Values("Window");
    ASSERT_NE(values, nullptr);
    ASSERT_EQ(values->size(), 1u);
    EXPECT_EQ(values->begin()->first, "Left");
    EXPECT_EQ(values->begin()->second, (HiveValue{REG_DWORD, {2, 0, 0, 0}}));
    EXPECT_TRUE(hive.DeleteValue("window", "left"));
    EXPECT_EQ(hive.FindValue("Window", "Left"), nullptr);
}

TEST(HiveTest, SetValueNeedsAnExistingKey) {
    Hive hive;
    EXPECT_FALSE(hive.SetValue("Missing", "Left", {REG_DWORD, {1, 0, 0, 0}}));
    EXPECT_FALSE(hive.KeyExists("Missing"));
}

TEST(HiveTest, DeleteKeyTakesEverySubkeyAndNoKeyThatMerelySharesItsPrefix) {
    Hive hive;
    // ' ' and '!' sort between "a" and "a\", so the subkeys do not follow "a" directly.
    for (const char* path : {"a\\b\\c", "a\\d", "a b\\c", "a!", "ab", "A\\e"}) hive.CreateKey(path);

    EXPECT_TRUE(hive.DeleteKey("A"));

    // "a b" and "a!" only begin with the same letter. They stay, while everything below a goes,
    // including e, which was created under the spelling "A".
    EXPECT_EQ(KeyPaths(hive), (std::vector<std::string>{"", "a b", "a b\\c", "a!", "ab"}));
    EXPECT_FALSE(hive.DeleteKey("a"));
}

TEST(HiveTest, SubkeyNamesAreTheDirectChildrenOnly) {
    Hive hive;
    for (const char* path : {"Software\\Zubo\\Spindo2\\Window", "Software\\Other", "Top"}) {
        hive.CreateKey(path);
    }
    EXPECT_EQ(hive.SubkeyNames(""), (std::vector<std::string>{"Software", "Top"}));
    EXPECT_EQ(hive.SubkeyNames("software"), (std::vector<std::string>{"Other", "Zubo"}));
    EXPECT_TRUE(hive.SubkeyNames("Software\\Zubo\\Spindo2\\Window").empty());
}

TEST(HiveTest, NamesThatCannotSurviveTheFileAreInvalid) {
    EXPECT_TRUE(platform::IsValidKeyPath("Software\\Zubo"));
    EXPECT_FALSE(platform::IsValidKeyPath("\\Software"));
    EXPECT_FALSE(platform::IsValidKeyPath("Software\\\\Zubo"));
    EXPECT_FALSE(platform::IsValidKeyPath("Soft\nware"));
    EXPECT_TRUE(platform::IsValidValueName(""));
    EXPECT_TRUE(platform::IsValidValueName("Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87"));
    EXPECT_FALSE(platform::IsValidValueName("bad\xFF"));
    // 0xC3 opens a two-byte UTF-8 character that is cut off here. Text must be valid UTF-8; binary
    // data may hold any bytes.
    EXPECT_FALSE(platform::IsValidData(REG_SZ, {'a', 0xC3}));
    EXPECT_TRUE(platform::IsValidData(REG_BINARY, {'a', 0xC3}));
}

}  // namespace
