// The caption buttons: their kind, their box in the caption bar, and how they
// draw themselves.

#include "components/Finally.h"
#include "components/radeCap.h"
#include "platform/gdi/FrameControl.h"
#include "platform/win32/Input.h"
#include "platform/win32/Placement.h"
#include "platform/win32/WinUser.h"

// Draws and runs the caption bar's system buttons, each at a box in window coordinates that the
// layout sets, because its bounds as a control stay empty. A press sets Pressed and Tracking,
// moves flip Pressed as the cursor leaves and re-enters the hit area, and a release over that area
// calls Click, which ends in SystemButtonClick sending the owner window a WM_SYSCOMMAND.
// DrawButton serves both Paint, which draws straight into the window, and the bar painter, which
// passes an off-screen DC with the same coordinates.
RUduzUvorazuSystemButton::RUduzUvorazuSystemButton(RUduzUvorazu* AOwner)
    : TSpeedButton(AOwner), OwnerForm(AOwner->OwnerForm) {
    kind_ = sbkClose;
    Tracking = false;
    // Hidden until PlaceButton gives it a box; ButtonAt and PaintCaption both skip a button that
    // is not visible.
    SetVisible(false);
    // The client area never shows the button: its bounds stay empty.
    SetBounds(0, 0, 0, 0);
    SetOnClick([this](TObject* Sender) { SystemButtonClick(Sender); });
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

void RUduzUvorazuSystemButton::DescribeAccessible(TAccessibleDescription& description) const {
    TSpeedButton::DescribeAccessible(description);
    // Indexed by kind_, so the order here must follow the values of TSystemButtonKind.
    static const char* const names[] = {"Close", "Minimize", "Maximize", "Help"};
    description.Name = names[kind_];
    description.Bounds = Box();
    description.Pressed = Pressed;
}

void RUduzUvorazuSystemButton::DrawButton(HDC DC) {
    // Without a window the handle is null; IsIconic and IsZoomed then return false and the plain
    // minimize or maximize glyph is chosen.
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

// The box starts 2 pixels below the bar's top (ButtonsRect.top), so taking 2 off the top brings
// the hit area up to the bar's edge.
RECT RUduzUvorazuSystemButton::HitArea() const {
    RECT area = Box();
    area.top -= 2;
    area.bottom += 2;
    // Close stands 2 pixels from the bar's end; its hit area reaches the end.
    if (kind_ == sbkClose) area.right += 2;
    return area;
}

// Takes the cursor's screen position and subtracts the window's corner, because the box is in
// window coordinates. With the window at (100, 50), a cursor at (480, 60) is tested as (380, 10).
bool RUduzUvorazuSystemButton::CursorInHitArea() const {
    POINT P;
    GetCursorPos(&P);
    RECT W{};
    GetWindowRect(OwnerForm->Handle(), &W);
    P.x -= W.left;
    P.y -= W.top;
    const RECT area = HitArea();
    return PtInRect(&area, P) != FALSE;
}

void RUduzUvorazuSystemButton::MouseDown(TMouseButton Button, TShiftState, int, int) {
    // A disabled button leaves Tracking false, so the moves and the release that follow are
    // ignored too.
    if (Button != mbLeft || !Enabled()) return;
    Pressed = true;
    Tracking = true;
    Paint();
}

void RUduzUvorazuSystemButton::MouseMove(TShiftState, int, int) {
    if (!Tracking) return;
    const bool inside = CursorInHitArea();
    // Repaints when the cursor crosses the edge of the hit area, not on every move.
    if (inside == Pressed) return;
    Pressed = inside;
    Paint();
}

void RUduzUvorazuSystemButton::MouseUp(TMouseButton Button, TShiftState, int, int) {
    if (!Tracking || Button != mbLeft) return;
    // State is reset and the button drawn raised before Click, because the command may change or
    // close the window. A release outside the hit area ends the press without a command.
    Pressed = false;
    Tracking = false;
    Paint();
    // The click may close the form: nothing of the button is used after it.
    if (CursorInHitArea()) Click();
}

void RUduzUvorazuSystemButton::SystemButtonClick(TObject*) {
    POINT cursor;
    GetCursorPos(&cursor);
    const LPARAM P = MAKELPARAM(cursor.x, cursor.y);
    HWND window = OwnerForm->Handle();
    WPARAM command = SC_CLOSE;
    switch (kind_) {
        case sbkClose:
            command = SC_CLOSE;
            break;
        case sbkMinimize:
            command = IsIconic(window) ? SC_RESTORE : SC_MINIMIZE;
            break;
        case sbkMaximize:
            if (IsZoomed(window)) {
                command = SC_RESTORE;
            } else if (IsIconic(window)) {
                // Maximized straight from minimized, the window keeps the
                // normal place it had and does not take the activation.
                WINDOWPLACEMENT placement;
                placement.length = sizeof(WINDOWPLACEMENT);
                // Must be read before SC_MAXIMIZE is sent: SendMessageA returns after the window
                // has handled it, and the placement would then no longer be the minimized
                // window's.
                GetWindowPlacement(window, &placement);
                SendMessageA(window, WM_SYSCOMMAND, SC_MAXIMIZE, P);
                placement.showCmd = SW_SHOWNA;
                SetWindowPlacement(window, &placement);
                // The command has already been sent above, so the common send below must be
                // skipped.
                return;
            } else {
                command = SC_MAXIMIZE;
            }
            break;
        case sbkHelp:
            command = SC_CONTEXTHELP;
            break;
    }
    SendMessageA(window, WM_SYSCOMMAND, command, P);
}
