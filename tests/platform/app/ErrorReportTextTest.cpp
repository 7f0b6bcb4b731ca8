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

// A name that is no UTF-8, or holds a terminal's escapes or a line end, shows
// what it holds without turning the rest of the text or the box's lines.
TEST(ErrorReportTextTest, ControlCharactersAndBytesThatAreNotUtf8ShowEscaped) {
    struct Case {
        std::string text;
        QString shown;
    };
    const Case cases[] = {
        {.text = "caf\xE9", .shown = "caf\\xE9"},
        {.text = "Zo\xC5\xBC\x61 disc\xff\x9b.state",
         .shown = QString::fromUtf8("Zo\u017Ca disc\\xFF\\x9B.state")},
        {.text = "disc\x1b[2J\x1b[31m.state", .shown = "disc\\x1B[2J\\x1B[31m.state"},
        {.text = "two\nlines", .shown = "two\\x0Alines"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::ErrorReportText(c.text), c.shown) << c.text;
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
