/*
 * Checks the arithmetic and value types that drawing code leans on: rounded scaling with MulDiv,
 * turning colour values into RGB, and the font object's settings. The MulDiv cases sit in one
 * table run through a parameterised test. The palette test swaps the application-wide palette and
 * puts it back at the end, so its order of steps matters. The font tests count calls of a change
 * handler to learn when a setter reports.
 */
#include <QPalette>

#include "platform/vcl/Graphics.h"
#include "support/GdiTestSupport.h"

namespace {

struct MulDivCase {
    // The divisor is c, so a row reads a * b / c = expected.
    int a, b, c, expected;
};

class MulDivTest : public ::testing::TestWithParam<MulDivCase> {};

TEST_P(MulDivTest, RoundsToNearestWithHalvesAwayFromZero) {
    const MulDivCase& c = GetParam();
    EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MulDivTest,
    ::testing::Values(
        // The blue steps of a 64-band gradient from 128 to 255.
        MulDivCase{1, 127, 63, 2}, MulDivCase{32, 127, 63, 65}, MulDivCase{63, 127, 63, 127},
        // Band edges of a 100-pixel bar in 64 bands.
        MulDivCase{1, 100, 64, 2}, MulDivCase{2, 100, 64, 3}, MulDivCase{3, 100, 64, 5},
        MulDivCase{64, 100, 64, 100},
        // Exact halves go away from zero, whatever the signs.
        MulDivCase{1, 1, 2, 1}, MulDivCase{-1, 1, 2, -1}, MulDivCase{1, -1, 2, -1},
        MulDivCase{1, 1, -2, -1}, MulDivCase{-1, -1, 2, 1}, MulDivCase{3, 1, 2, 2},
        MulDivCase{-3, 1, 2, -2}, MulDivCase{-5, 1, 4, -1}, MulDivCase{1, -100, 2, -50},
        // A descending gradient step.
        MulDivCase{1, -127, 63, -2}, MulDivCase{2, -100, 3, -67},
        // The product needs 64 bits.
        MulDivCase{2000000000, 2000000000, 2000000000, 2000000000},
        MulDivCase{-2147483647 - 1, -2147483647 - 1, -2147483647 - 1, -2147483647 - 1},
        // Division by zero and results beyond 32 bits give -1.
        MulDivCase{5, 7, 0, -1}, MulDivCase{2000000000, 2000000000, 1, -1},
        MulDivCase{-2147483647 - 1, -1, 1, -1}));

TEST(ColorsTest, PlainColoursPassUnchangedAndNamedOnesHaveTheLibraryValues) {
    EXPECT_EQ(ColorToRGB(clNavy), RGB(0, 0, 128));
    EXPECT_EQ(ColorToRGB(clBlue), RGB(0, 0, 255));
    EXPECT_EQ(ColorToRGB(clWhite), RGB(255, 255, 255));
    EXPECT_EQ(ColorToRGB(clGray), RGB(128, 128, 128));
    EXPECT_EQ(ColorToRGB(clSilver), RGB(192, 192, 192));
    EXPECT_EQ(ColorToRGB(clMaroon), RGB(128, 0, 0));
    EXPECT_EQ(ColorToRGB(clBlack), RGB(0, 0, 0));
    // Red is in the lowest byte, so this value has red 0x56, green 0x34 and blue 0x12.
    EXPECT_EQ(ColorToRGB(0x00123456), 0x00123456u);
    // A system colour has the top bit set and its index in the low byte, here 0x0F.
    EXPECT_EQ(std::uint32_t(clBtnFace), 0x8000000Fu);
    EXPECT_EQ(std::uint32_t(clWindowText), 0x80000008u);
}

TEST(ColorsTest, SystemColoursAreReadFromTheCurrentPalette) {
    gdi_test::EnsureApplication();
    QPalette original = QGuiApplication::palette();
    QPalette custom = original;
    custom.setColor(QPalette::Active, QPalette::Button, QColor(10, 20, 30));
    custom.setColor(QPalette::Active, QPalette::WindowText, QColor(40, 50, 60));
    custom.setColor(QPalette::Active, QPalette::Highlight, QColor(70, 80, 90));
    QGuiApplication::setPalette(custom);

    EXPECT_EQ(ColorToRGB(clBtnFace), RGB(10, 20, 30));
    EXPECT_EQ(ColorToRGB(clWindowText), RGB(40, 50, 60));
    EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), RGB(70, 80, 90));
    // The mask strips the marker bit and leaves the bare index GetSysColor takes.
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), GetSysColor(clBtnFace & 0xFF));
    // An index outside the table yields 0, which is also the value of black.
    EXPECT_EQ(GetSysColor(99), 0u);
    EXPECT_EQ(GetSysColor(-1), 0u);

    // The palette belongs to the whole application, so later tests would see these colours if it
    // stayed. The check after it also shows that colours are looked up on each call, not kept from
    // the first.
    QGuiApplication::setPalette(original);
    EXPECT_NE(ColorToRGB(clBtnFace), RGB(10, 20, 30));
}

TEST(TFontTest, ChangesNotifyOnlyWhenAValueDiffers) {
    TFont font;
    int changes = 0;
    font.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &font);
        ++changes;
    };

    font.SetStyle({fsBold});
    font.SetStyle({fsBold});
    font.SetHeight(-13);
    font.SetHeight(-13);
    font.SetName("Tahoma");
    font.SetColor(clNavy);

    // Four of the six calls change something: the first SetStyle, the first SetHeight, SetName and
    // SetColor. The two repeats stay silent.
    EXPECT_EQ(changes, 4);
    EXPECT_TRUE(font.Style().Contains(fsBold));
    EXPECT_FALSE(font.Style().Contains(fsItalic));
}

TEST(TFontTest, AssignCopiesEverySettingButNotTheHandler) {
    TFont source;
    source.SetName("Courier");
    source.SetHeight(-20);
    source.SetCharset(238);
    source.SetStyle({fsItalic, fsUnderline});
    source.SetPitch(fpFixed);
    source.SetColor(clMaroon);
    int sourceChanges = 0;
    source.OnChange = [&](TObject*) { ++sourceChanges; };
    TFont copy;
    int copyChanges = 0;
    copy.OnChange = [&](TObject*) { ++copyChanges; };

    copy.Assign(source);

    EXPECT_EQ(copy.Name(), "Courier");
    EXPECT_EQ(copy.Height(), -20);
    EXPECT_EQ(copy.Charset(), 238);
    EXPECT_EQ(copy.Style(), (TFontStyles{fsItalic, fsUnderline}));
    EXPECT_EQ(copy.Pitch(), fpFixed);
    EXPECT_EQ(copy.Color(), clMaroon);
    // Six settings change, yet the handler hears of them once, after or during a single Assign.
    EXPECT_EQ(copyChanges, 1);
    // Changing the copy must not reach the source's handler, which it would if Assign had copied
    // OnChange.
    copy.SetHeight(-5);
    EXPECT_EQ(sourceChanges, 0);
}

TEST(TFontTest, SizeAndHeightConvertAtNinetySixPixelsPerInch) {
    TFont font;
    // A negative height is the character height in pixels, and a point is 1/72 inch: 13 * 72 / 96
    // is 9.75, so size 10. Back again, 8 * 96 / 72 is 10.67, so height -11.
    font.SetHeight(-13);
    EXPECT_EQ(font.Size(), 10);
    font.SetSize(8);
    EXPECT_EQ(font.Height(), -11);
    font.SetSize(12);
    EXPECT_EQ(font.Height(), -16);
}

}  // namespace
