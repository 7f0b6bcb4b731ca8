// The caption bar's geometry: where the bar lies in the owner window, which
// caption buttons show, and where the icon, the texts and the buttons go.

#include "components/radeCap.h"

namespace {

// Works out the caption bar's rectangles from the window size, the border style and the system
// metrics, all in window coordinates with (0, 0) at the window's corner. CalcLayout goes from the
// outside in: frame, bar, visible buttons, icon cell, button area, and last the text, which takes
// what is left. PlaceButtons then hands each button its box and visibility, which painting and hit
// testing read. PaintCaption calls CalcLayout before it draws, so the stored rectangles follow
// changes of size and style.
int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

bool IsToolWindow(TFormBorderStyle style) {
    return style == bsToolWindow || style == bsSizeToolWin;
}

// The border icons name the same buttons by the same bits.
TSystemButtons ButtonsFor(TBorderIcons icons) {
    TSystemButtons buttons;
    if (icons.Contains(biSystemMenu)) buttons.Include(sbkClose);
    if (icons.Contains(biMinimize)) buttons.Include(sbkMinimize);
    if (icons.Contains(biMaximize)) buttons.Include(sbkMaximize);
    if (icons.Contains(biHelp)) buttons.Include(sbkHelp);
    return buttons;
}

// Without biSystemMenu no button shows, whatever else is set, so callers may test sbkClose alone
// to learn whether there are any buttons.
TSystemButtons VisibleButtonsFor(TFormBorderStyle style, TBorderIcons icons) {
    if (style == bsNone || !icons.Contains(biSystemMenu)) return {};
    if (IsToolWindow(style)) return {sbkClose};
    // For bsSizeable with the system menu and minimize icons, this ends as close, minimize and
    // maximize; PlaceButtons then greys maximize.
    TSystemButtons buttons = ButtonsFor(icons);
    if (style == bsSingle || style == bsSizeable) buttons.Exclude(sbkHelp);
    if (style == bsDialog) buttons.Exclude(sbkMinimize).Exclude(sbkMaximize);
    // Minimize and maximize come as a pair.
    if (buttons.Contains(sbkMinimize) || buttons.Contains(sbkMaximize))
        buttons.Include(sbkMinimize).Include(sbkMaximize);
    return buttons;
}

// A style without a caption gives 0, at which PaintCaption stops before creating any drawing
// objects.
int CaptionHeightFor(TFormBorderStyle style) {
    switch (style) {
        case bsSingle:
        case bsSizeable:
        case bsDialog:
            return GetSystemMetrics(SM_CYCAPTION) - 1;
        case bsToolWindow:
        case bsSizeToolWin:
            return GetSystemMetrics(SM_CYSMCAPTION) - 1;
        case bsNone:
            break;
    }
    return 0;
}

}  // namespace

void RUduzUvorazu::CalcLayout() {
    RECT W{};
    GetWindowRect(OwnerHandle, &W);
    // While designing, the form is laid out as sizeable whatever its own style; PlaceButtons uses
    // this stored style, so it must be set first.
    EffectiveBorderStyle = Designing() ? bsSizeable : OwnerForm->BorderStyle();
    const TFormBorderStyle style = EffectiveBorderStyle;

    FrameTop = 0;
    FrameSide = 0;
    // A minimized window gets the dialog frame metrics whatever its style, so this test must come
    // before the sizeable one.
    if (IsIconic(OwnerHandle) || style == bsSingle || style == bsDialog || style == bsToolWindow) {
        FrameTop = GetSystemMetrics(SM_CXDLGFRAME);
        FrameSide = GetSystemMetrics(SM_CYDLGFRAME);
    } else if (style == bsSizeable || style == bsSizeToolWin) {
        FrameTop = GetSystemMetrics(SM_CXFRAME);
        FrameSide = GetSystemMetrics(SM_CYFRAME);
    }
    CaptionHeight = CaptionHeightFor(style);
    // The window's width is used rather than its screen edges: 400 wide with FrameSide 4 gives a
    // bar from 4 to 396.
    CaptionRect = RECT{FrameSide, FrameTop, Width(W) - FrameSide, FrameTop + CaptionHeight};

    VisibleButtons = VisibleButtonsFor(style, FormBorderIcons);
    const bool hasClose = VisibleButtons.Contains(sbkClose);

    // Starts with zero width. If it stays so, PaintIcon draws nothing and the text begins 2 pixels
    // from the bar's left end.
    IconRect = RECT{CaptionRect.left, CaptionRect.top, CaptionRect.left, CaptionRect.bottom};
    if ((style == bsSingle || style == bsSizeable) && hasClose)
        IconRect.right = CaptionRect.left + GetSystemMetrics(SM_CXSIZE);

    ButtonsRect =
        RECT{CaptionRect.right, CaptionRect.top + 2, CaptionRect.right, CaptionRect.bottom - 2};
    if (hasClose) {
        int width = GetSystemMetrics(SM_CXSMSIZE);
        if (!IsToolWindow(style)) {
            const int n = 1 + int(VisibleButtons.Contains(sbkMinimize)) +
                          int(VisibleButtons.Contains(sbkMaximize)) +
                          int(VisibleButtons.Contains(sbkHelp));
            // With SM_CXSIZE 18 and three buttons the width is 3 * 16 = 48; for a bar ending at
            // 396, ButtonsRect.left becomes 346.
            width = n * (GetSystemMetrics(SM_CXSIZE) - 2);
        }
        ButtonsRect.left = CaptionRect.right - width - 2;
    }

    // Depends on both neighbours, so it comes after them. In the example above the text ends at
    // 344, just where PlaceButtons puts the minimize box.
    TextRect =
        RECT{IconRect.right + 2, CaptionRect.top + 2, ButtonsRect.left - 2, CaptionRect.bottom - 2};
    PlaceButtons();
}

void RUduzUvorazu::PlaceButtons() {
    // Close is present whenever any button is, so its absence means that all four are hidden.
    if (!VisibleButtons.Contains(sbkClose)) {
        HideButton(CloseButton);
        HideButton(MaximizeButton);
        HideButton(MinimizeButton);
        HideButton(HelpButton);
        return;
    }
    if (IsToolWindow(EffectiveBorderStyle)) {
        // The lone button is inset 2 pixels at each side, which leaves it 2 narrower than
        // SM_CXSMSIZE.
        PlaceButton(CloseButton, RECT{ButtonsRect.left + 2, ButtonsRect.top, ButtonsRect.right - 2,
                                      ButtonsRect.bottom});
        return;
    }
    const int bw = GetSystemMetrics(SM_CXSIZE) - 2;
    const int bh = GetSystemMetrics(SM_CYSIZE) - 4;
    const int top = ButtonsRect.top;
    // Shares top and size among the boxes. With 16-pixel boxes and a right end at 396, close
    // starts at 378, maximize at 360 and minimize at 344.
    auto boxAt = [&](int left) { return RECT{left, top, left + bw, top + bh}; };

    // Close stands 2 pixels from the bar's end and 2 pixels from its
    // neighbour; the others follow leftwards without gaps.
    int x = ButtonsRect.right - bw - 2;
    PlaceButton(CloseButton, boxAt(x));
    x -= 2;
    if (VisibleButtons.Contains(sbkMaximize)) {
        x -= bw;
        PlaceButton(MaximizeButton, boxAt(x));
        // Shown only as minimize's partner: greyed.
        if (!FormBorderIcons.Contains(biMaximize) && MaximizeButton)
            MaximizeButton->SetEnabled(false);
    } else {
        HideButton(MaximizeButton);
    }
    if (VisibleButtons.Contains(sbkMinimize)) {
        x -= bw;
        PlaceButton(MinimizeButton, boxAt(x));
        if (!FormBorderIcons.Contains(biMinimize) && MinimizeButton)
            MinimizeButton->SetEnabled(false);
    } else {
        HideButton(MinimizeButton);
    }
    // Help takes the next slot left of the last box placed; x is not needed afterwards and stays
    // as it is.
    if (VisibleButtons.Contains(sbkHelp))
        PlaceButton(HelpButton, boxAt(x - bw));
    else
        HideButton(HelpButton);
}

// The buttons are gone once the owner window is destroyed.
void RUduzUvorazu::PlaceButton(RUduzUvorazuSystemButton* button, const RECT& box) {
    if (!button) return;
    // Box and visibility are set without repainting, since PaintCaption lays out first and then
    // draws the buttons itself.
    button->SetBoxLeft(box.left);
    button->SetBoxTop(box.top);
    button->SetBoxWidth(Width(box));
    button->SetBoxHeight(Height(box));
    button->SetVisible(true);
}

void RUduzUvorazu::HideButton(RUduzUvorazuSystemButton* button) {
    if (button) button->SetVisible(false);
}
