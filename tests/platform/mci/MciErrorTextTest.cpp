/*
 * Checks the two directions of MCI error texts: mciGetErrorStringA copies a code's text into the
 * caller's buffer, and ErrorCodeWithText hands out a code for a text, which the first function can
 * then look up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/mci/MMSystem.h"
#include "platform/mci/MciErrorText.h"

namespace {

TEST(MciErrorText, KnownCodeGivesItsTextAndTrue) {
    char text[4096];
    EXPECT_TRUE(mciGetErrorStringA(MCIERR_DEVICE_NOT_READY, text, sizeof text));
    EXPECT_STREQ(text, "The CD drive is not ready: there is no disc, or its door is open");
}

TEST(MciErrorText, UnknownCodeGivesUnknownErrorCodeAndFalse) {
    char text[4096];
    // Even an unknown code fills the buffer, so false does not mean that the text is unset.
    for (MCIERROR code :
         {MCIERROR{0}, MCIERROR{1}, MCIERR_BASE + 3, MCIERR_CUSTOM_DRIVER_BASE + 4000}) {
        EXPECT_FALSE(mciGetErrorStringA(code, text, sizeof text)) << code;
        EXPECT_STREQ(text, "Unknown error code") << code;
    }
}

TEST(MciErrorText, TextIsCutToTheBufferWithItsTerminator) {
    char text[8];
    std::memset(text, 'x', sizeof text);
    // Size 5 leaves room for four characters, "The ", and the terminator in text[4]; text[5] must
    // keep its 'x'.
    EXPECT_TRUE(mciGetErrorStringA(MCIERR_DEVICE_NOT_READY, text, 5));
    EXPECT_STREQ(text, "The ");
    EXPECT_EQ(text[5], 'x');
    EXPECT_FALSE(mciGetErrorStringA(MCIERR_DEVICE_NOT_READY, text, 0));
    EXPECT_FALSE(mciGetErrorStringA(MCIERR_DEVICE_NOT_READY, nullptr, 8));
}

TEST(MciErrorText, DriverTextsGetStableCodesOfTheirOwn) {
    const MCIERROR first = platform::ErrorCodeWithText("Drive Q: has gone", MCIERR_HARDWARE);
    const MCIERROR second = platform::ErrorCodeWithText("Drive R: has gone", MCIERR_HARDWARE);
    EXPECT_GE(first, MCIERR_CUSTOM_DRIVER_BASE);
    EXPECT_NE(first, second);
    // Asking again with the same text returns the first code, even after another text was added.
    EXPECT_EQ(platform::ErrorCodeWithText("Drive Q: has gone", MCIERR_HARDWARE), first);

    char text[4096];
    EXPECT_TRUE(mciGetErrorStringA(second, text, sizeof text));
    EXPECT_STREQ(text, "Drive R: has gone");
}

}  // namespace
