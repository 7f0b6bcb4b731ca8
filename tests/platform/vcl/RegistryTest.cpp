/*
 * Checks TRegistry against the stored bytes: how values of each type and size read as integer or
 * text, what writes leave behind, and how keys are opened and deleted. PutRawValue and GetRawValue
 * reach the store without TRegistry, so a read is tested on data it did not write and a write is
 * not judged by its own reader. Outcome turns a result or an ERegistryException into one string,
 * which lets a table row state either.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/vcl/Registry.h"
#include "platform/vcl/SysUtils.h"
#include "support/RegistryFiles.h"

namespace {

using testing_support::GetRawValue;
using testing_support::PutRawValue;
using testing_support::RawValue;

// Written without a leading backslash for the raw helpers; the tests put one in front for OpenKey,
// where it makes the path start at the root instead of the current key.
const std::string kKey = "Software\\Zubo\\Spindo2";

// What a read gives: the value, or the error's message.
template <typename Read>
std::string Outcome(Read read) {
    // The "value " prefix keeps a result apart from an error, so stored text could not pass for a
    // message.
    try {
        return "value " + read();
    } catch (const ERegistryException& error) {
        return error.Message();
    }
}

// One stored value with the outcomes expected from ReadInteger and ReadString, each in the form
// Outcome returns.
struct StoredData {
    const char* label;
    DWORD type;
    std::string data;
    std::string asInteger;
    std::string asString;
};
// GoogleTest finds this by argument type and prints the label in place of the raw struct.
void PrintTo(const StoredData& param, std::ostream* out) { *out << param.label; }

class TRegistryReads : public ::testing::TestWithParam<StoredData> {};

TEST_P(TRegistryReads, CheckTypeAndSizeAsTheStoreNeeds) {
    const StoredData& stored = GetParam();
    PutRawValue(kKey, "Value", stored.type, stored.data);
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\" + kKey, false));

    EXPECT_EQ(Outcome([&] { return std::to_string(registry.ReadInteger("Value")); }),
              stored.asInteger);
    EXPECT_EQ(Outcome([&] { return registry.ReadString("Value"); }), stored.asString);
}

// As the table shows, ReadInteger gives kFailed for data longer than four bytes, whatever its
// type, and kInvalid for shorter or equal data that is not a DWORD. "1234" thus fails on its type
// and "12345" on its size.
const std::string kInvalid = "Invalid data type for 'Value'";
const std::string kFailed = "Failed to get data for 'Value'";

// Data with zero bytes is built with an explicit length, since a plain literal would end at the
// first zero. The bytes are little-endian: D4 FE FF FF is 0xFFFFFED4, or -300. Text stops at an
// embedded zero, so the eight bytes of TextWithZero read as "d:\". Empty binary data reads as
// empty text, while four binary bytes are refused. The labels become test names and so must be
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    StoredTypesAndSizes, TRegistryReads,
    ::testing::Values(
        StoredData{"Dword", REG_DWORD, std::string("\x07\0\0\0", 4), "value 7", kInvalid},
        StoredData{"NegativeDword", REG_DWORD, "\xD4\xFE\xFF\xFF", "value -300", kInvalid},
        StoredData{"OneCharText", REG_SZ, "1", kInvalid, "value 1"},
        StoredData{"FourCharText", REG_SZ, "1234", kInvalid, "value 1234"},
        StoredData{"FiveCharText", REG_SZ, "12345", kFailed, "value 12345"},
        StoredData{"EmptyText", REG_SZ, "", kInvalid, "value "},
        StoredData{"TextWithZero", REG_SZ, std::string("d:\\\0junk", 8), kFailed, "value d:\\"},
        StoredData{"ExpandText", REG_EXPAND_SZ, "%HOME%", kFailed, "value %HOME%"},
        StoredData{"Binary", REG_BINARY, "\x01\x02\x03\x04", kInvalid, kInvalid},
        StoredData{"EmptyBinary", REG_BINARY, "", kInvalid, "value "},
        StoredData{"Qword", REG_QWORD, std::string(8, '\x01'), kFailed, kInvalid}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TRegistryTest, AMissingValueFailsAsIntegerAndIsEmptyAsText) {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\" + kKey, true));
    // A missing value raises an error as an integer but gives an empty string as text, so only
    // GetDataSize, ValueExists or the type tells it from a stored empty text.
    EXPECT_EQ(Outcome([&] { return std::to_string(registry.ReadInteger("Value")); }), kFailed);
    EXPECT_EQ(registry.ReadString("Value"), "");
    EXPECT_EQ(registry.GetDataSize("Value"), -1);
    EXPECT_EQ(registry.GetDataType("Value"), rdUnknown);
}

TEST(TRegistryTest, WritesTextWithoutTerminatingZeroAndIntegersAsFourBytes) {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\" + kKey, true));
    registry.WriteString("LastDrive", "e:\\");
    registry.WriteString("Empty", "");
    registry.WriteInteger("Left", -300);

    EXPECT_EQ(GetRawValue(kKey, "LastDrive"), (RawValue{REG_SZ, "e:\\"}));
    EXPECT_EQ(GetRawValue(kKey, "Empty"), (RawValue{REG_SZ, ""}));
    EXPECT_EQ(GetRawValue(kKey, "Left"), (RawValue{REG_DWORD, "\xD4\xFE\xFF\xFF"}));
    // Size 0 means present but empty; a missing value gives -1.
    EXPECT_EQ(registry.GetDataSize("Empty"), 0);
    EXPECT_EQ(registry.GetDataType("Empty"), rdString);
}

TEST(TRegistryTest, KeyAndValueNamesIgnoreCase) {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\Zubo\\Spindo2", true));
    registry.WriteInteger("PlayAfterLaunch", 1);
    ASSERT_TRUE(registry.OpenKey("\\SOFTWARE\\zubo\\SPINDO2", false));
    EXPECT_EQ(registry.ReadInteger("playafterlaunch"), 1);
    registry.WriteInteger("PLAYAFTERLAUNCH", 0);
    // The write under the upper-case name changed the value created as PlayAfterLaunch instead of
    // adding a second one.
    EXPECT_EQ(GetRawValue(kKey, "PlayAfterLaunch"), (RawValue{REG_DWORD, std::string(4, '\0')}));
}

TEST(TRegistryTest, RelativePathsStartAtTheCurrentKeyAndAFailedOpenKeepsIt) {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\Zubo", true));
    // Without a leading backslash the path continues from \Software\Zubo, the key opened just
    // before.
    ASSERT_TRUE(registry.OpenKey("Spindo2", true));
    EXPECT_TRUE(registry.KeyExists("\\Software\\Zubo\\Spindo2"));
    EXPECT_FALSE(registry.KeyExists("\\Spindo2"));

    registry.WriteInteger("Here", 1);
    EXPECT_FALSE(registry.OpenKey("\\Nowhere", false));
    // Here was written under Spindo2, so finding it shows that the failed open did not move the
    // current key.
    EXPECT_TRUE(registry.ValueExists("Here"));
    EXPECT_EQ(GetRawValue(kKey, "Here").type, REG_DWORD);
}

TEST(TRegistryTest, DeleteKeyTakesItsSubkeysAtEveryDepthAndLeavesItsParent) {
    // Window gets no value of its own and exists just as a step on the way to Deeper, so the
    // deletion has to go down two levels.
    for (const char* path :
         {"Software\\Zubo\\Spindo2\\Window\\Deeper", "Software\\Zubo\\Spindo2\\Other"}) {
        PutRawValue(path, "x", REG_DWORD, std::string(4, '\0'));
    }
    TRegistry registry;

    EXPECT_TRUE(registry.DeleteKey("\\Software\\Zubo\\Spindo2"));

    EXPECT_FALSE(registry.KeyExists("\\Software\\Zubo\\Spindo2"));
    EXPECT_TRUE(registry.KeyExists("\\Software\\Zubo"));
    EXPECT_FALSE(registry.DeleteKey("\\Software\\Zubo\\Spindo2"));
}

TEST(TRegistryTest, DeleteValueSaysWhetherThereWasOne) {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\" + kKey, true));
    registry.WriteInteger("Left", 1);
    // The value was written as "Left"; deleting ignores case as reading does.
    EXPECT_TRUE(registry.DeleteValue("left"));
    EXPECT_FALSE(registry.ValueExists("Left"));
    EXPECT_FALSE(registry.DeleteValue("Left"));
}

}  // namespace
