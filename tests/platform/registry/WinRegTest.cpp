/*
 * Exercises the Windows-style registry calls directly, checking the result codes and sizes that
 * callers rely on. The tests put values in place through a helper or the calls themselves, open a
 * handle, and then query, enumerate or delete through it. Sizes are passed in and out through the
 * same variable, so the tests set it to the buffer's capacity again before reusing it. Key and
 * value names are matched without regard to case.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/registry/WinReg.h"
#include "support/RegistryFiles.h"

namespace {

using testing_support::PutRawValue;

// EXPECT is used because ASSERT can't return from a function that yields a value; after a failed
// open the caller may get null. The caller closes the handle.
HKEY Open(const char* path) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    return key;
}

TEST(WinRegTest, CreateTellsWhetherTheKeyIsNewAndRefusesBadPaths) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    // Each call writes into the shared key and disposition, so both must be checked or closed
    // before the next successful create.
    auto create = [&](const char* path) {
        return RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                               KEY_ALL_ACCESS, nullptr, &key, &disposition);
    };
    ASSERT_EQ(create("Software\\Zubo"), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // Other capitals and one trailing backslash still name the same key, so it is opened and not
    // created again.
    ASSERT_EQ(create("SOFTWARE\\ZUBO\\"), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // The handle was closed one line earlier, and a second close has to be refused.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);

    // A leading backslash and an empty part between two backslashes are both bad paths, unlike the
    // trailing one accepted above.
    EXPECT_EQ(create("\\Software"), ERROR_BAD_PATHNAME);
    EXPECT_EQ(create("Software\\\\Zubo"), ERROR_BAD_PATHNAME);
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Nothing", 0, KEY_ALL_ACCESS, &key),
              ERROR_FILE_NOT_FOUND);
}

TEST(WinRegTest, QueryGivesTheSizeFirstAndRefusesASmallBuffer) {
    PutRawValue("K", "Text", REG_SZ, "hello");
    HKEY key = Open("K");
    DWORD type = 0;
    DWORD size = 0;
    // With no buffer the call succeeds and only tells type and size. The size is 5 for "hello":
    // the data was stored without a terminator and none is added to the count.
    ASSERT_EQ(RegQueryValueExA(key, "text", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 5u);

    char buffer[8] = "xxxxxxx";
    // One byte too few for the 5 bytes stored; the failed call must still put the needed size
    // here.
    size = 4;
    EXPECT_EQ(
        RegQueryValueExA(key, "Text", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size),
        ERROR_MORE_DATA);
    EXPECT_EQ(size, 5u);
    size = sizeof buffer;
    ASSERT_EQ(
        RegQueryValueExA(key, "Text", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size),
        ERROR_SUCCESS);
    // The length comes from size, as no terminator follows the data; the buffer's filler would
    // otherwise run on into the text.
    EXPECT_EQ(std::string(buffer, size), "hello");
    EXPECT_EQ(RegQueryValueExA(key, "Other", nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST(WinRegTest, TextThatIsNotUtf8IsRefused) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "K", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    // 0xFF can't occur in UTF-8, so these two bytes are refused as text but accepted as binary
    // data.
    const BYTE bad[] = {'a', 0xFF};
    EXPECT_EQ(RegSetValueExA(key, "T", 0, REG_SZ, bad, 2), ERROR_NO_UNICODE_TRANSLATION);
    EXPECT_EQ(RegSetValueExA(key, "B", 0, REG_BINARY, bad, 2), ERROR_SUCCESS);
    // The data is acceptable here; it is the line break in the value's name that is refused.
    EXPECT_EQ(RegSetValueExA(key, "line\nbreak", 0, REG_BINARY, bad, 2), ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
}

TEST(WinRegTest, EnumeratesAndCountsSubkeysInNameOrder) {
    // Created out of order and in mixed case, so neither creation order nor plain byte order,
    // which puts "Gamma" before "beta", gives the expected list.
    for (const char* path : {"K\\beta", "K\\Alpha\\Inner", "K\\Gamma"}) {
        PutRawValue(path, "v", REG_DWORD, std::string(4, '\0'));
    }
    PutRawValue("K", "LongerName", REG_BINARY, "123456");
    HKEY key = Open("K");
    DWORD subkeys = 0, longestSubkey = 0, values = 0, longestName = 0, largestData = 0;
    ASSERT_EQ(RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subkeys, &longestSubkey, nullptr,
                               &values, &longestName, &largestData, nullptr, nullptr),
              ERROR_SUCCESS);
    // Just the direct children count: Inner lies below Alpha, and the "v" values belong to the
    // subkeys. The longest lengths leave out the terminator, 5 for "Alpha" and 10 for
    // "LongerName".
    EXPECT_EQ(subkeys, 3u);
    EXPECT_EQ(longestSubkey, 5u);
    EXPECT_EQ(values, 1u);
    EXPECT_EQ(longestName, 10u);
    EXPECT_EQ(largestData, 6u);

    std::string names;
    // Room for five letters and the terminator, exactly what the longest subkey needs.
    char name[6];
    for (DWORD i = 0;; ++i) {
        // Reset on every pass, because the call replaces the capacity with the length of the name
        // it returned.
        DWORD length = sizeof name;
        LONG result = RegEnumKeyExA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_NO_MORE_ITEMS) break;
        ASSERT_EQ(result, ERROR_SUCCESS);
        names += std::string(name, length) + ";";
    }
    EXPECT_EQ(names, "Alpha;beta;Gamma;");
    // "Alpha" has 5 letters, but the capacity must also cover the terminator, so 5 is one short.
    DWORD tooShort = 5;
    EXPECT_EQ(RegEnumKeyExA(key, 0, name, &tooShort, nullptr, nullptr, nullptr, nullptr),
              ERROR_MORE_DATA);
    RegCloseKey(key);
}

TEST(WinRegTest, AKeyWithSubkeysIsNotDeletedAndAHandleToADeletedKeyFails) {
    PutRawValue("K\\Sub", "v", REG_DWORD, std::string(4, '\0'));
    // Kept open across the deletion below, to see what a handle does once its key is gone.
    HKEY sub = Open("K\\Sub");
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "K"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "k\\sub"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "K\\Sub"), ERROR_FILE_NOT_FOUND);

    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(sub, "v", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
    const BYTE data[4] = {};
    EXPECT_EQ(RegSetValueExA(sub, "v", 0, REG_DWORD, data, 4), ERROR_KEY_DELETED);
    // The same call failed with ERROR_ACCESS_DENIED while Sub existed; with the subkey gone it
    // goes through.
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "K"), ERROR_SUCCESS);
    RegCloseKey(sub);
}

}  // namespace
