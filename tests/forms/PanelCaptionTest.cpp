// The main panel's caption bar as the user sees it: a face-coloured strip
// reading "Zubo" in bold followed directly by the caption text, repainted
// when the drive changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "forms/fSpindo2.h"
#include "platform/gdi/Gdi.h"
#include "platform/win32/WinUser.h"
#include "platform/window/Screen.h"
#include "support/ErrorReportRecorder.h"
#include "support/QtApplication.h"

namespace {

// The figures below are worked out from the designed face's own strikes
// (Debian's fonts-wine "MS Sans Serif") for a 96 ppi screen, where the panel's
// -13 at 120 ppi becomes -10 and picks the 13-pixel strike: ascent 11, caps
// and ascenders 9 rows, descenders 2 rows. Bold strikes each character twice
// a pixel apart, one pixel wider.
constexpr int kScreenPpi = 96;
constexpr int kFontHeight = -10;

// The panel's bsSingle frame is 3 pixels thick and its bar 18 pixels high; the
// text lies 2 pixels inside the bar, its 13-pixel cell centred in the 14 rows
// left (5 to 18), so the baseline is row 16.
constexpr int kFrame = 3;
constexpr int kBarHeight = 18;
constexpr int kTextLeft = kFrame + 2;
// Caps and ascenders (9 rows above the baseline) and "g" and "p" (2 below).
constexpr int kInkTop = 7;
constexpr int kBaselineInkBottom = 15;
constexpr int kDescenderInkBottom = 17;
// "Zubo" in bold: Z 7+1, u 6+1, b 6+1, o 6+1 = 29 pixels; the o's ink is its
// 5 columns from its cell's second one, plus the bold column.
constexpr int kZuboWidth = 29;
constexpr int kZuboInkRight = kTextLeft + 8 + 7 + 7 + 1 + 5;
// " Light Spindo": a 3-pixel space, so the L's ink (one column into its
// cell) starts 4 columns after "Zubo"; 62 pixels in all, the last o's ink
// filling its cell's last 5 columns.
constexpr int kCaptionInkLeft = kTextLeft + kZuboWidth + 3 + 1;
constexpr int kCaptionInkRight = kTextLeft + kZuboWidth + 62 - 1;
// " Light Spindo (E:)" adds " (E:)" (3 + 3 + 7 + 3 + 3 = 19 pixels): the
// closing parenthesis' 2 ink columns end with its 3-pixel cell.
constexpr int kDriveCaptionInkRight = kTextLeft + kZuboWidth + 62 + 19 - 1;

// Where the bar shows anything but its face colour, in window coordinates,
// and whether all of that is in the window text colour.
struct Ink {
    int left = -1, right = -1, top = -1, bottom = -1;
    bool allTextColour = true;
};

Ink InkOf(HWND window, const RECT& area) {
    HDC dc = GetWindowDC(window);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    Ink ink;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF pixel = GetPixel(dc, x, y);
            if (pixel == face) continue;
            ink.allTextColour = ink.allTextColour && pixel == text;
            if (ink.left < 0 || x < ink.left) ink.left = x;
            if (ink.top < 0) ink.top = y;
            ink.right = std::max(ink.right, x);
            ink.bottom = y;
        }
    ReleaseDC(window, dc);
    return ink;
}

class PanelCaptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::EnsureQtApplication();
        ASSERT_EQ(platform::Screen().PixelsPerInch(), kScreenPpi)
            << "the expected figures are those of a 96 ppi screen";
        form = std::make_unique<TForm1>(nullptr);
        form->Show();
        bar = RECT{kFrame, kFrame, form->Width() - kFrame, kFrame + kBarHeight};
    }

    // The ink of "Zubo", of the caption after it, and of the whole bar.
    Ink ZuboInk() const { return InkOf(form->Handle(), Columns(bar.left, kZuboInkRight + 1)); }
    Ink CaptionInk() const { return InkOf(form->Handle(), Columns(kZuboInkRight + 1, bar.right)); }
    Ink BarInk() const { return InkOf(form->Handle(), bar); }

    RECT Columns(int left, int right) const { return RECT{left, bar.top, right, bar.bottom}; }

    testing_support::ErrorReportRecorder reports;
    std::unique_ptr<TForm1> form;
    RECT bar{};
};

TEST_F(PanelCaptionTest, TheBarIsTheCaptionBarNamedInTheFormsDesignWithoutSystemMenu) {
    ASSERT_NE(form->ViviRurezor1, nullptr);
    EXPECT_EQ(form->ViviRurezor1->Name(), "ViviRurezor1");
    EXPECT_FALSE(GetWindowLongA(form->Handle(), GWL_STYLE) & WS_SYSMENU);
    EXPECT_EQ(form->ViviRurezor1->CaptionFont().Height(), kFontHeight);
    EXPECT_EQ(form->ViviRurezor1->ApplicationNameFont().Height(), kFontHeight);
}

TEST_F(PanelCaptionTest, ZuboInBoldThenTheCaptionInTheTextColourOnTheFace) {
    const Ink zubo = ZuboInk();
    EXPECT_EQ(zubo.left, kTextLeft);
    EXPECT_EQ(zubo.right, kZuboInkRight);
    EXPECT_EQ(zubo.top, kInkTop);
    EXPECT_EQ(zubo.bottom, kBaselineInkBottom);

    const Ink caption = CaptionInk();
    EXPECT_EQ(caption.left, kCaptionInkLeft);
    EXPECT_EQ(caption.right, kCaptionInkRight);
    EXPECT_EQ(caption.top, kInkTop);
    EXPECT_EQ(caption.bottom, kDescenderInkBottom);

    // The strikes are drawn unsmoothed: every pixel of the bar is either the
    // face or the text.
    EXPECT_TRUE(BarInk().allTextColour);
    EXPECT_TRUE(reports.reports.empty());
}

TEST_F(PanelCaptionTest, TheCaptionFollowsTheDrive) {
    form->SetDrive('e');
    EXPECT_EQ(CaptionInk().right, kDriveCaptionInkRight);
    EXPECT_EQ(ZuboInk().right, kZuboInkRight);
    form->SetDrive(0);
    EXPECT_EQ(CaptionInk().right, kCaptionInkRight);
    EXPECT_TRUE(BarInk().allTextColour);
    EXPECT_TRUE(reports.reports.empty());
}

}  // namespace
