/*
 * Checks text measuring, drawing and font creation through the GDI calls, using painted pixels and
 * returned rectangles as evidence. Most tests build a font from a TFont description, select it
 * into the fixture's context, call DrawTextA and compare the results with each other, since exact
 * glyph widths depend on the fonts installed. A font is deselected before it is deleted. The last
 * test needs no surface: it looks only at how a TFont is turned into a LOGFONTA.
 */
#include <QFontDatabase>
#include <QFontInfo>
#include <cstring>

#include "platform/vcl/Graphics.h"
#include "support/GdiTestSupport.h"

namespace {

class TextTest : public gdi_test::SurfaceTest {
protected:
    // The base set-up must run first, because it provides the context configured here. Transparent
    // mode keeps the background untouched, so in most tests the painted pixels are those of the
    // glyphs alone.
    void SetUp() override {
        SurfaceTest::SetUp();
        SetBkMode(dc_, TRANSPARENT);
        SetTextColor(dc_, RGB(255, 255, 255));
    }

    // The rectangle DT_CALCRECT gives for text in font.
    RECT Measure(HFONT font, const char* text, int count = -1, UINT flags = 0) {
        HGDIOBJ previous = SelectObject(dc_, font);
        // The rectangle starts empty and away from the origin, so a result shows both the size and
        // whether left or top moved. With this start, a right edge of 40 means a width of 30.
        RECT rect{10, 5, 10, 5};
        DrawTextA(dc_, text, count, &rect, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER | flags);
        // Putting the old font back leaves the caller free to delete the measured one.
        SelectObject(dc_, previous);
        return rect;
    }

    static TFont CaptionFont(TFontStyles style) {
        TFont font;
        font.SetName("MS Sans Serif");
        font.SetHeight(-13);
        font.SetCharset(DEFAULT_CHARSET);
        font.SetStyle(style);
        return font;
    }
};

TEST_F(TextTest, CalcRect_BoldIsWiderThanRegularAndOnlyRightAndBottomMove) {
    HFONT regular = platform::CreateFontOf(CaptionFont({}));
    HFONT bold = platform::CreateFontOf(CaptionFont({fsBold}));

    RECT plain = Measure(regular, "Zubo");
    RECT heavy = Measure(bold, "Zubo");

    EXPECT_EQ(plain.left, 10);
    EXPECT_EQ(plain.top, 5);
    EXPECT_GT(plain.right, 10);
    EXPECT_GT(heavy.right, plain.right);
    EXPECT_GE(plain.bottom - plain.top, 13);
    // DT_CALCRECT must only measure, so the surface is still blank after both calls.
    EXPECT_EQ(PaintedPixels(surface_.rect()), 0);
    DeleteObject(regular);
    DeleteObject(bold);
}

TEST_F(TextTest, CalcRect_CountLimitsTheTextAndMinusOneMeansUpToTheZero) {
    HFONT font = platform::CreateFontOf(CaptionFont({}));

    // A count of 4 cuts "Zubo Light" down to "Zubo", so both must measure the same width.
    EXPECT_EQ(Measure(font, "Zubo Light", 4).right, Measure(font, "Zubo").right);
    EXPECT_EQ(Measure(font, "Zubo Light", -1).right, Measure(font, "Zubo Light").right);
    EXPECT_GT(Measure(font, "Zubo Light").right, Measure(font, "Zubo").right);
    DeleteObject(font);
}

TEST_F(TextTest, Font_MissingFaceFallsBackToTheDesktopFaceAtTheSamePixelHeight) {
    TFont missing = CaptionFont({});
    missing.SetName("No Such Face Anywhere");
    TFont desktop = CaptionFont({});
    // The desktop's own face is asked for by name, so the test holds whatever font the machine
    // uses. Equal right and bottom edges then stand for the same face at the same height.
    desktop.SetName(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toStdString());
    HFONT fromMissing = platform::CreateFontOf(missing);
    HFONT fromDesktop = platform::CreateFontOf(desktop);

    RECT a = Measure(fromMissing, "Light Spindo");
    RECT b = Measure(fromDesktop, "Light Spindo");

    EXPECT_EQ(a.right, b.right);
    EXPECT_EQ(a.bottom, b.bottom);
    DeleteObject(fromMissing);
    DeleteObject(fromDesktop);
}

TEST_F(TextTest, Font_NegativeHeightIsTheCharacterHeightInPixels) {
    TFont font = CaptionFont({});
    HFONT small = platform::CreateFontOf(font, -10);
    HFONT large = platform::CreateFontOf(font, -20);

    RECT a = Measure(small, "Spindo");
    RECT b = Measure(large, "Spindo");

    EXPECT_GT(b.bottom - b.top, a.bottom - a.top);
    // Doubling the height should roughly double the width; asking for more than one and a half
    // times leaves room for rounding and hinting.
    EXPECT_GT(b.right - b.left, (a.right - a.left) * 3 / 2);
    // The height given is the character height: the capital letters of a
    // 20-pixel font are drawn well under 20 pixels tall but clearly over 10.
    HGDIOBJ previous = SelectObject(dc_, large);
    RECT area{0, 0, 100, 40};
    DrawTextA(dc_, "HH", -1, &area, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SelectObject(dc_, previous);
    int height = PaintedBounds().height();
    EXPECT_GT(height, 10);
    EXPECT_LT(height, 20);
    DeleteObject(small);
    DeleteObject(large);
}

TEST_F(TextTest, EndEllipsis_StaysWithinTheRectangleAndShowsTheDots) {
    HFONT font = platform::CreateFontOf(CaptionFont({}));
    HGDIOBJ previous = SelectObject(dc_, font);
    RECT area{10, 10, 60, 30};

    DrawTextA(dc_, "An application name far too long for the bar", -1, &area,
              DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);

    QRect painted = PaintedBounds();
    EXPECT_FALSE(painted.isEmpty());
    EXPECT_GE(painted.left(), 10);
    // QRect::right() is the last column inside, while the right edge of a RECT is exclusive, so an
    // area ending at 60 may paint up to column 59.
    EXPECT_LE(painted.right(), 59);
    // The three dots end the text: the last painted columns hold small marks
    // on the baseline only.
    int lastColumnPixels = PaintedPixels(QRect(painted.right(), 0, 1, 40));
    EXPECT_LE(lastColumnPixels, 3);
    SelectObject(dc_, previous);
    DeleteObject(font);
}

TEST_F(TextTest, NoEllipsis_WithoutTheFlagTheTextIsJustClippedAtTheEdge) {
    HFONT font = platform::CreateFontOf(CaptionFont({}));
    HGDIOBJ previous = SelectObject(dc_, font);
    RECT area{10, 10, 60, 30};

    DrawTextA(dc_, "WWWWWWWWWWWWWWWWWWWW", -1, &area, DT_SINGLELINE | DT_VCENTER);

    QRect painted = PaintedBounds();
    // Without an ellipsis the row of wide letters runs on to the last column of the area and is
    // cut there.
    EXPECT_EQ(painted.right(), 59);
    EXPECT_GE(PaintedPixels(QRect(59, 0, 1, 40)), 2);
    SelectObject(dc_, previous);
    DeleteObject(font);
}

TEST_F(TextTest, VCenter_PlacesTheLineInTheMiddleOfTheRectangle) {
    HFONT font = platform::CreateFontOf(CaptionFont({}));
    HGDIOBJ previous = SelectObject(dc_, font);
    RECT measured{0, 0, 0, 0};
    // Measured from a rectangle at zero, the bottom edge is the line height itself.
    DrawTextA(dc_, "Hx", -1, &measured, DT_CALCRECT | DT_SINGLELINE);
    int lineHeight = measured.bottom;
    RECT area{0, 0, 100, 40};

    int bottom = DrawTextA(dc_, "Hx", -1, &area, DT_SINGLELINE | DT_VCENTER);

    // With DT_VCENTER the return value is the distance from the top of the rectangle to the bottom
    // of the text. For a line height of 16 that is (40 - 16) / 2 + 16 = 28.
    EXPECT_EQ(bottom, (40 - lineHeight) / 2 + lineHeight);
    QRect painted = PaintedBounds();
    EXPECT_GE(painted.top(), (40 - lineHeight) / 2);
    EXPECT_LE(painted.bottom(), bottom);
    SelectObject(dc_, previous);
    DeleteObject(font);
}

TEST_F(TextTest, CenterAlignsHorizontally) {
    HFONT font = platform::CreateFontOf(CaptionFont({}));
    HGDIOBJ previous = SelectObject(dc_, font);
    RECT area{0, 0, 100, 40};

    DrawTextA(dc_, "IIII", -1, &area, DT_SINGLELINE | DT_CENTER | DT_VCENTER);

    QRect painted = PaintedBounds();
    // Columns run from 0 to 99, so centred ink has left and right adding up to 99, for example 40
    // and 59. The tolerance of 3 allows for side bearings and rounding.
    EXPECT_NEAR(painted.left() + painted.right(), 99, 3);
    SelectObject(dc_, previous);
    DeleteObject(font);
}

TEST_F(TextTest, TextColourAndBackgroundModeReturnTheirPreviousValues) {
    // The first previous value is the white chosen in the fixture's set-up.
    EXPECT_EQ(SetTextColor(dc_, RGB(1, 2, 3)), RGB(255, 255, 255));
    EXPECT_EQ(SetTextColor(dc_, RGB(4, 5, 6)), RGB(1, 2, 3));
    EXPECT_EQ(SetBkMode(dc_, OPAQUE), TRANSPARENT);
    EXPECT_EQ(SetBkMode(dc_, TRANSPARENT), OPAQUE);
    // An unknown mode returns 0 and changes nothing, which is why the next call still reports
    // TRANSPARENT.
    EXPECT_EQ(SetBkMode(dc_, 7), 0);
    EXPECT_EQ(SetBkMode(dc_, OPAQUE), TRANSPARENT);
}

TEST_F(TextTest, TextIsDrawnInTheTextColourAndOpaqueModeFillsTheBackground) {
    SetTextColor(dc_, RGB(255, 0, 0));
    RECT area{0, 0, 100, 40};
    DrawTextA(dc_, "Zubo", -1, &area, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_GT(PaintedPixels(surface_.rect()), 0);
    bool sawTextColour = false;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 100; ++x) sawTextColour |= surface_.pixel(x, y) == qRgb(255, 0, 0);
    }
    EXPECT_TRUE(sawTextColour);

    // The first drawing is wiped so that the pixel checked below can only come from the second.
    surface_.fill(kBackground);
    SetBkMode(dc_, OPAQUE);
    SetBkColor(dc_, RGB(0, 0, 255));
    DrawTextA(dc_, "Zubo", -1, &area, DT_SINGLELINE | DT_NOPREFIX);
    // The corner belongs to the text's background cell, not to a letter, so it shows the
    // background colour.
    EXPECT_EQ(surface_.pixel(0, 0), qRgb(0, 0, 255));
}

TEST_F(TextTest, Prefix_AmpersandIsHiddenAndDoubledAmpersandShowsOne) {
    HFONT font = platform::CreateFontOf(CaptionFont({}));

    EXPECT_EQ(Measure(font, "&Play").right, Measure(font, "Play").right);
    // A doubled ampersand takes the width of one literal ampersand, which DT_NOPREFIX gives
    // directly. A single one is dropped, so "A&B" measures as narrower than its literal form.
    EXPECT_EQ(Measure(font, "A&&B").right, Measure(font, "A&B", -1, DT_NOPREFIX).right);
    EXPECT_LT(Measure(font, "A&B").right, Measure(font, "A&B", -1, DT_NOPREFIX).right);
    DeleteObject(font);
}

TEST_F(TextTest, EmptyTextDrawsNothingAndMeasuresNothing) {
    RECT rect{3, 4, 50, 60};

    EXPECT_EQ(DrawTextA(dc_, "", -1, &rect, DT_CALCRECT | DT_SINGLELINE), 0);
    // The rectangle collapses onto its own top left corner instead of keeping its old size.
    EXPECT_EQ(rect.right, 3);
    EXPECT_EQ(rect.bottom, 4);
}

TEST(FontTest, LogFontCarriesFaceHeightCharsetStyleAndPitch) {
    TFont font;
    font.SetName("MS Sans Serif");
    font.SetHeight(-13);
    font.SetCharset(238);
    font.SetStyle({fsBold, fsItalic, fsUnderline, fsStrikeOut});
    font.SetPitch(fpFixed);

    LOGFONTA logFont = platform::LogFontOf(font);

    EXPECT_EQ(logFont.lfHeight, -13);
    EXPECT_EQ(logFont.lfWeight, FW_BOLD);
    EXPECT_EQ(logFont.lfItalic, 1);
    EXPECT_EQ(logFont.lfUnderline, 1);
    EXPECT_EQ(logFont.lfStrikeOut, 1);
    EXPECT_EQ(logFont.lfCharSet, 238);
    EXPECT_EQ(logFont.lfPitchAndFamily, FIXED_PITCH);
    EXPECT_STREQ(logFont.lfFaceName, "MS Sans Serif");

    font.SetStyle({});
    // The name is longer than the field, so it is cut to LF_FACESIZE - 1 characters, leaving room
    // for the closing zero.
    font.SetName(std::string(40, 'x'));
    logFont = platform::LogFontOf(font);
    EXPECT_EQ(logFont.lfWeight, FW_NORMAL);
    EXPECT_EQ(std::strlen(logFont.lfFaceName), std::size_t(LF_FACESIZE - 1));
}

}  // namespace
