// Painting the caption bar: composed off screen (gradient, icon, texts,
// buttons) and copied into the owner window in one step, so the window never
// shows a half-painted bar.

#include <optional>

#include "components/Finally.h"
#include "components/radeCap.h"
#include "platform/gdi/Gdi.h"
#include "platform/win32/WinUser.h"

namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// Runs draw with a font made from font selected into dc, then deselects and
// releases it.
template <typename Draw>
void WithFontOf(HDC dc, const TFont& font, std::optional<LONG> height, Draw draw) {
    HFONT handle = platform::CreateFontOf(font, height);
    HGDIOBJ previous = SelectObject(dc, handle);
    Finally release([&] {
        SelectObject(dc, previous);
        DeleteObject(handle);
    });
    draw();
}

BYTE Channel(int begin, int i, int delta, int steps) {
    return static_cast<BYTE>(begin + MulDiv(i, delta, steps));
}

}  // namespace

void RUduzUvorazu::PaintCaption(bool Active) {
    CalcLayout();
    if (CaptionHeight == 0) return;
    HDC WDC = GetWindowDC(OwnerHandle);
    if (!WDC) return;
    Finally releaseWindowDC([&] { ReleaseDC(OwnerHandle, WDC); });
    HDC MDC = CreateCompatibleDC(WDC);
    if (!MDC) return;
    Finally deleteMemoryDC([&] { DeleteDC(MDC); });
    // Spans window coordinates from (0, 0) to the bar's far corner, so every
    // step draws at its window coordinates.
    HBITMAP BMP = CreateCompatibleBitmap(WDC, CaptionRect.right, CaptionRect.bottom);
    if (!BMP) return;
    Finally deleteBitmap([&] { DeleteObject(BMP); });
    HGDIOBJ previousBitmap = SelectObject(MDC, BMP);
    Finally deselectBitmap([&] { SelectObject(MDC, previousBitmap); });

    PaintGradient(MDC, Active);
    PaintIcon(MDC);
    PaintText(MDC, Active);
    for (RUduzUvorazuSystemButton* button :
         {CloseButton, MaximizeButton, MinimizeButton, HelpButton}) {
        if (button && button->Visible()) button->DrawButton(MDC);
    }
    BitBlt(WDC, CaptionRect.left, CaptionRect.top, Width(CaptionRect), Height(CaptionRect), MDC,
           CaptionRect.left, CaptionRect.top, SRCCOPY);
}

void RUduzUvorazu::PaintGradient(HDC DC, bool Active) {
    const COLORREF begin = ColorToRGB(Active ? activeBeginColor_ : inactiveBeginColor_);
    const COLORREF end = ColorToRGB(Active ? activeEndColor_ : inactiveEndColor_);
    const int r1 = GetRValue(begin), g1 = GetGValue(begin), b1 = GetBValue(begin);
    const int dr = GetRValue(end) - r1, dg = GetGValue(end) - g1, db = GetBValue(end) - b1;
    const int N = numColors_;
    if (N < 1) return;
    const int L = CaptionRect.left;
    const int Wd = Width(CaptionRect);
    for (int i = 0; i < N; ++i) {
        const int x0 = L + MulDiv(i, Wd, N);
        const int x1 = L + MulDiv(i + 1, Wd, N);
        // Band 0 is exactly the begin colour and band N - 1 exactly the end colour.
        COLORREF color = begin;
        if (N >= 2)
            color = RGB(Channel(r1, i, dr, N - 1), Channel(g1, i, dg, N - 1),
                        Channel(b1, i, db, N - 1));
        HBRUSH brush = CreateSolidBrush(color);
        HGDIOBJ previous = SelectObject(DC, brush);
        PatBlt(DC, x0, CaptionRect.top, x1 - x0, Height(CaptionRect), PATCOPY);
        SelectObject(DC, previous);
        DeleteObject(brush);
    }
}

void RUduzUvorazu::PaintIcon(HDC DC) {
    const RECT R{IconRect.left + 2, IconRect.top + 1, IconRect.right, IconRect.bottom - 1};
    // A bar without an icon cell shows no icon.
    if (Width(R) <= 0 || Height(R) <= 0) return;
    HICON H = OwnerForm->Icon().Handle();
    if (!H) H = Application->Icon().Handle();
    if (!H) H = LoadIconA(nullptr, IDI_APPLICATION);
    HICON Copy = CopyImage(H, IMAGE_ICON, Width(R), Height(R), LR_COPYFROMRESOURCE);
    DrawIconEx(DC, R.left, R.top, Copy, 0, 0, 0, nullptr, DI_NORMAL);
    DestroyIcon(Copy);
}

void RUduzUvorazu::PaintText(HDC DC, bool Active) {
    const COLORREF previousColor =
        SetTextColor(DC, ColorToRGB(Active ? activeFontColor_ : inactiveFontColor_));
    const int previousMode = SetBkMode(DC, TRANSPARENT);
    // With AutoSize the text fills the bar whatever the fonts say.
    const std::optional<LONG> height =
        autoSize_ ? std::optional<LONG>(-(Height(TextRect) - 5)) : std::nullopt;

    RECT R = TextRect;
    RECT Calc = TextRect;
    Calc.right = TextRect.left;
    if (!applicationName_.empty()) {
        WithFontOf(DC, *applicationNameFont_, height, [&] {
            DrawTextA(DC, applicationName_.c_str(), -1, &Calc,
                      DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
            DrawTextA(DC, applicationName_.c_str(), -1, &R,
                      DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
        });
    }
    // The caption text starts exactly where the name ends.
    R.left = Calc.right;
    WithFontOf(DC, *captionFont_, height, [&] {
        DrawTextA(DC, OwnerForm->Caption().c_str(), -1, &R,
                  DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
    });

    SetBkMode(DC, previousMode);
    SetTextColor(DC, previousColor);
}
