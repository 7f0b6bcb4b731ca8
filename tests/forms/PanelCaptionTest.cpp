// The main panel's caption bar as the user sees it: a face-coloured strip
// reading "Zubo" in bold followed directly by the caption text, repainted
// when the drive changes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "forms/fSpindo2.h"
#include "platform/gdi/Gdi.h"
#include "platform/win32/MulDiv.h"
#include "platform/win32/WinUser.h"
#include "platform/window/Screen.h"
#include "support/ErrorReportRecorder.h"
#include "support/QtApplication.h"

namespace {

// The panel's bsSingle frame is 3 pixels thick and its bar 18 pixels high.
constexpr int kFrame = 3;
constexpr int kBarHeight = 18;

// The bar's fonts as laid out, at the height they take on this screen: the
// panel's fonts follow the screen's density from the designed 120 ppi.
TFont PanelFont(TFontStyles style) {
    TFont font;
    font.SetName("MS Sans Serif");
    font.SetHeight(MulDiv(-13, platform::Screen().PixelsPerInch(), 120));
    font.SetStyle(style);
    return font;
}

// Draws text in font at rect's left edge, vertically centred, and returns
// where the text ends.
int DrawAt(HDC dc, const std::string& text, TFontStyles style, RECT rect) {
    HFONT font = platform::CreateFontOf(PanelFont(style));
    HGDIOBJ previous = SelectObject(dc, font);
    RECT measured{rect.left, rect.top, rect.left, rect.bottom};
    DrawTextA(dc, text.c_str(), -1, &measured, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
    DrawTextA(dc, text.c_str(), -1, &rect, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
    SelectObject(dc, previous);
    DeleteObject(font);
    return measured.right;
}

std::vector<COLORREF> Pixels(HDC dc, const RECT& area) {
    std::vector<COLORREF> pixels;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) pixels.push_back(GetPixel(dc, x, y));
    return pixels;
}

// The bar as it should look: button face, "Zubo" in bold in the window text
// colour, the caption text straight after it in the regular font.
std::vector<COLORREF> ExpectedBar(const RECT& bar, const std::string& caption) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, bar.right, bar.bottom);
    HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    HGDIOBJ previousBrush = SelectObject(dc, face);
    PatBlt(dc, bar.left, bar.top, bar.right - bar.left, bar.bottom - bar.top, PATCOPY);
    SelectObject(dc, previousBrush);
    DeleteObject(face);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkMode(dc, TRANSPARENT);
    RECT text{bar.left + 2, bar.top + 2, bar.right - 2, bar.bottom - 2};
    text.left = DrawAt(dc, "Zubo", {fsBold}, text);
    DrawAt(dc, caption, {}, text);
    std::vector<COLORREF> pixels = Pixels(dc, bar);
    SelectObject(dc, previousBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

std::vector<COLORREF> ShownBar(HWND window, const RECT& bar) {
    HDC dc = GetWindowDC(window);
    std::vector<COLORREF> pixels = Pixels(dc, bar);
    ReleaseDC(window, dc);
    return pixels;
}

TEST(PanelCaptionTest, BarReadsZuboInBoldThenTheCaptionAndFollowsTheDrive) {
    testing_support::EnsureQtApplication();
    testing_support::ErrorReportRecorder reports;
    auto form = std::make_unique<TForm1>(nullptr);
    ASSERT_NE(form->ViviRurezor1, nullptr);
    EXPECT_EQ(form->ViviRurezor1->Name(), "ViviRurezor1");
    EXPECT_FALSE(GetWindowLongA(form->Handle(), GWL_STYLE) & WS_SYSMENU);
    form->Show();
    const RECT bar{kFrame, kFrame, form->Width() - kFrame, kFrame + kBarHeight};
    EXPECT_EQ(form->ViviRurezor1->CaptionFont().Height(), PanelFont({}).Height());
    EXPECT_EQ(form->ViviRurezor1->ApplicationNameFont().Height(), PanelFont({}).Height());

    const std::vector<COLORREF> shown = ShownBar(form->Handle(), bar);
    EXPECT_EQ(shown, ExpectedBar(bar, " Light Spindo"));
    EXPECT_NE(shown, ExpectedBar(bar, "")) << "the comparison sees the caption text";

    form->SetDrive('e');
    EXPECT_EQ(ShownBar(form->Handle(), bar), ExpectedBar(bar, " Light Spindo (E:)"));
    form->SetDrive(0);
    EXPECT_EQ(ShownBar(form->Handle(), bar), ExpectedBar(bar, " Light Spindo"));
    EXPECT_TRUE(reports.reports.empty());
}

}  // namespace
