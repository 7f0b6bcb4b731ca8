/*
 * Checks how raw message bytes become display text: UTF-8 where valid, Latin-1 otherwise, and
 * shortened when very long.
 */
#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "platform/app/ErrorReportText.h"

namespace {

TEST(ErrorReportTextTest, AFileNameUnderANonAsciiHomeShowsAsWritten) {
    // The letter a is written as \x61 because a hex escape would otherwise take it in as another
    // digit.
    const std::string text = "The settings file \"/home/Zo\xC5\xBC\x61/.config/spindo2/user.reg\"";
    EXPECT_EQ(platform::ErrorReportText(text),
              QString::fromUtf8("The settings file \"/home/Zo\u017Ca/.config/spindo2/user.reg\""));
}

TEST(ErrorReportTextTest, BytesThatAreNotUtf8ShowAsLatin1) {
    EXPECT_EQ(platform::ErrorReportText("caf\xE9"), QString::fromUtf8("caf\u00E9"));
}

TEST(ErrorReportTextTest, AVeryLongTextKeepsItsStartAndEnd) {
    const std::string text = "start " + std::string(100000, 'x') + " end";
    const QString shown = platform::ErrorReportText(text);
    EXPECT_LT(shown.size(), 1300);
    EXPECT_TRUE(shown.startsWith("start xxx")) << shown.left(20).toStdString();
    EXPECT_TRUE(shown.endsWith("xxx end"));
    // U+2026, the ellipsis, stands in the shortened text.
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
}

}  // namespace
