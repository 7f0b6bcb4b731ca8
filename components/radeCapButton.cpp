// The caption buttons: their kind, their box in the caption bar, and how they
// draw themselves.

#include "components/Finally.h"
#include "components/radeCap.h"
#include "platform/gdi/FrameControl.h"
#include "platform/win32/WinUser.h"

RUduzUvorazuSystemButton::RUduzUvorazuSystemButton(RUduzUvorazu* AOwner)
    : TSpeedButton(AOwner), OwnerForm(AOwner->OwnerForm) {
    kind_ = sbkClose;
    SetVisible(false);
    // The client area never shows the button: its bounds stay empty.
    SetBounds(0, 0, 0, 0);
}

RUduzUvorazuSystemButton::~RUduzUvorazuSystemButton() { SetParent(nullptr); }

void RUduzUvorazuSystemButton::SetKind(TSystemButtonKind K) {
    if (K == kind_) return;
    kind_ = K;
    Paint();
}

void RUduzUvorazuSystemButton::SetBoxLeft(int value) { boxLeft_ = value; }
void RUduzUvorazuSystemButton::SetBoxTop(int value) { boxTop_ = value; }
void RUduzUvorazuSystemButton::SetBoxWidth(int value) { boxWidth_ = value; }
void RUduzUvorazuSystemButton::SetBoxHeight(int value) { boxHeight_ = value; }

void RUduzUvorazuSystemButton::DrawButton(HDC DC) {
    HWND window = OwnerForm->HandleAllocated() ? OwnerForm->Handle() : nullptr;
    UINT state = DFCS_CAPTIONCLOSE;
    switch (kind_) {
        case sbkClose:
            state = DFCS_CAPTIONCLOSE;
            break;
        case sbkMinimize:
            state = IsIconic(window) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMIN;
            break;
        case sbkMaximize:
            state = IsZoomed(window) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX;
            break;
        case sbkHelp:
            state = DFCS_CAPTIONHELP;
            break;
    }
    if (Pressed) state |= DFCS_PUSHED;
    if (!Enabled()) state |= DFCS_INACTIVE;
    RECT box = Box();
    DrawFrameControl(DC, &box, DFC_CAPTION, state);
}

void RUduzUvorazuSystemButton::Paint() {
    // A form whose window is gone has nothing to draw into.
    if (!OwnerForm->HandleAllocated()) return;
    HWND window = OwnerForm->Handle();
    HDC DC = GetWindowDC(window);
    Finally release([&] { ReleaseDC(window, DC); });
    DrawButton(DC);
}
