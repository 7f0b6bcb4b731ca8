// "MS Sans Serif", the face the forms were laid out in, measured and drawn with
// the strikes of Debian's fonts-wine.

#include <QFile>
#include <algorithm>
#include <cstring>

#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/StrikeRenderer.h"
#include "platform/gdi/TextFace.h"
#include "support/GdiTestSupport.h"

namespace {

HFONT DesignedFont(LONG height, LONG weight = FW_NORMAL) {
    LOGFONTA logFont;
    logFont.lfHeight = height;
    logFont.lfWeight = weight;
    std::strcpy(logFont.lfFaceName, "MS Sans Serif");
    return CreateFontIndirectA(&logFont);
}

// The face of a font object as text is measured with it; the object is freed.
platform::TextFace FaceOf(HFONT font) {
    const platform::TextFace face(*platform::gdi::AsFont(font));
    DeleteObject(font);
    return face;
}

class DesignedFaceTest : public ::testing::Test {
protected:
    void SetUp() override { gdi_test::EnsureApplication(); }
};

struct StrikeCase {
    LONG height;
    int cell, ascent, descent, internalLeading;
};

// As the platform matches a bitmap face: the largest strike not above the
// height asked (character height when negative, cell height when positive),
// the smallest below them all.
TEST_F(DesignedFaceTest, HeightsChooseTheStrikeThePlatformWould) {
    const StrikeCase cases[] = {
        {-8, 13, 11, 2, 2},  {-10, 13, 11, 2, 2}, {-11, 13, 11, 2, 2}, {-12, 13, 11, 2, 2},
        {-13, 16, 13, 3, 3}, {-15, 16, 13, 3, 3}, {-16, 20, 16, 4, 4}, {13, 13, 11, 2, 2},
        {16, 16, 13, 3, 3},  {19, 16, 13, 3, 3},  {20, 20, 16, 4, 4},
    };
    for (const StrikeCase& c : cases) {
        SCOPED_TRACE(c.height);
        const platform::TextFace face = FaceOf(DesignedFont(c.height));
        EXPECT_EQ(face.Height(), c.cell);
        EXPECT_EQ(face.Ascent(), c.ascent);
        EXPECT_EQ(face.Descent(), c.descent);
        EXPECT_EQ(face.InternalLeading(), c.internalLeading);
    }
}

struct WidthCase {
    LONG height;
    const char* text;
    int width;
};

// The widths the settings dialog's labels were laid out with at 120 dpi.
TEST_F(DesignedFaceTest, TextsHaveTheirDesignedWidths) {
    const WidthCase cases[] = {
        {-13, "Choose the CD-Audio device:", 176},
        {-10, "Choose the CD-Audio device:", 140},
        {-16, "Choose the CD-Audio device:", 208},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FaceOf(DesignedFont(c.height)).Width(c.text), c.width);
    }
}

// The platform emboldens a bitmap face by striking it twice a pixel apart.
TEST_F(DesignedFaceTest, BoldIsOnePixelWiderPerCharacter) {
    const int regular = FaceOf(DesignedFont(-13)).Width("Zubo");
    EXPECT_EQ(FaceOf(DesignedFont(-13, FW_BOLD)).Width("Zubo"), regular + 4);
}

TEST_F(DesignedFaceTest, AboveTheLargestStrikeItsMetricsGrowWithTheSize) {
    const platform::TextFace face = FaceOf(DesignedFont(-32));
    EXPECT_EQ(face.Height(), 40);
    EXPECT_EQ(face.Ascent(), 32);
    EXPECT_EQ(face.Width("Choose the CD-Audio device:"), 416);
}

// Draws text in ink (black unless given) on white at the device pixel ratio,
// in the designed face at -13, and returns the surface.
QImage Drawn(const char* text, double ratio, COLORREF ink = RGB(0, 0, 0)) {
    QImage surface(QSize(200, 30) * ratio, QImage::Format_RGB32);
    surface.setDevicePixelRatio(ratio);
    surface.fill(Qt::white);
    HDC dc = platform::CreateSurfaceDC(surface);
    HFONT font = DesignedFont(-13);
    HGDIOBJ previous = SelectObject(dc, font);
    SetTextColor(dc, ink);
    SetBkMode(dc, TRANSPARENT);
    RECT area{0, 0, 200, 30};
    DrawTextA(dc, text, -1, &area, DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previous);
    DeleteObject(font);
    platform::ReleaseSurfaceDC(dc);
    return surface;
}

// The rightmost column with ink, in device pixels; -1 for none.
int RightmostInk(const QImage& image) {
    int right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) right = std::max(right, x);
    return right;
}

TEST_F(DesignedFaceTest, AtItsOwnSizeTheStrikesPixelsAreDrawnUnsmoothedInTheTextColour) {
    for (const COLORREF ink : {RGB(0, 0, 0), RGB(200, 0, 0)}) {
        SCOPED_TRACE(ink);
        const QImage image = Drawn("Choose the CD-Audio device:", 1, ink);
        const QRgb inked = qRgb(GetRValue(ink), GetGValue(ink), GetBValue(ink));
        int blended = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                blended += pixel != inked && pixel != qRgb(255, 255, 255);
            }
        EXPECT_EQ(blended, 0);
        // The ink ends within the last character's cell of the 176 measured.
        EXPECT_GE(RightmostInk(image), 170);
        EXPECT_LT(RightmostInk(image), 176);
    }
}

// Under device scaling a scalable face draws at the device's resolution,
// each character where the strike puts it: the text keeps its width.
TEST_F(DesignedFaceTest, UnderDeviceScalingTheTextIsDrawnAtDeviceResolutionInItsDesignedWidth) {
    const QImage image = Drawn("Choose the CD-Audio device:", 2);
    EXPECT_GE(RightmostInk(image), 2 * 170);
    EXPECT_LT(RightmostInk(image), 2 * 176 + 2);
    // Drawn for the device, not a strike enlarged: an enlarged strike has only
    // runs of ink of even length.
    int oddRuns = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x <= image.width(); ++x) {
            if (x < image.width() && qGray(image.pixel(x, y)) < 128) {
                ++run;
                continue;
            }
            oddRuns += run % 2;
            run = 0;
        }
    }
    EXPECT_GT(oddRuns, 0);
}

// A strike opens only from a font file that has one of that height.
TEST_F(DesignedFaceTest, AStrikeOpensOnlyFromAFaceThatHasIt) {
    using platform::gdi::RenderStrike;
    QFile file("/usr/share/wine/fonts/ms_sans_serif.ttf");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray face = file.readAll();
    EXPECT_FALSE(RenderStrike(QByteArray(), 13));
    EXPECT_FALSE(RenderStrike("not a font at all", 13));
    EXPECT_FALSE(RenderStrike(face.left(face.size() / 2), 13)) << "a file cut short";
    EXPECT_FALSE(RenderStrike(face, 14));
    const auto strike = RenderStrike(face, 16);
    ASSERT_TRUE(strike);
    EXPECT_EQ(strike->ascent, 13);
    EXPECT_EQ(strike->descent, 3);
    EXPECT_EQ(strike->xHeight, 7);
}

}  // namespace
