// The mouse on the caption bar: the buttons get what falls on them, the icon
// and a right click open the system menu, double clicks close or maximize, and
// a maximized window is not dragged.

#include "components/radeCap.h"
#include "platform/win32/Input.h"
#include "platform/win32/MessageQueue.h"
#include "platform/win32/WinUser.h"

namespace {

// The client mouse message that stands for a non-client one.
constexpr UINT kClientMessageOffset = WM_LBUTTONDOWN - WM_NCLBUTTONDOWN;

}  // namespace

void RUduzUvorazu::CaptionMouse(TMessage& Message) {
    bool Handled = false;
    // Without WS_SYSMENU the whole bar hit-tests as caption; anything else is
    // the frame's and not the bar's business.
    if (Message.WParam != static_cast<WPARAM>(HTCAPTION)) {
        CallOldWindowProc(Message);
        return;
    }
    const UINT msg = Message.Msg;
    if (msg == WM_NCLBUTTONDOWN || msg == WM_NCRBUTTONDOWN || msg == WM_NCMBUTTONDOWN)
        OwnerForm->BringToFront();
    RECT W{};
    GetWindowRect(OwnerHandle, &W);
    const POINT P{GET_X_LPARAM(Message.LParam) - W.left, GET_Y_LPARAM(Message.LParam) - W.top};

    if (RUduzUvorazuSystemButton* B = ButtonAt(P)) {
        if (msg == WM_NCRBUTTONUP) RightClickPending = false;
        // Not passed on: a press on a button never starts a move.
        B->Perform(msg + kClientMessageOffset, 0,
                   MAKELPARAM(P.x - B->BoxLeft(), P.y - B->BoxTop()));
        return;
    }
    if (IsIconic(OwnerHandle)) {
        if (msg == WM_NCLBUTTONDOWN) StartIconicPress(P);
        return;
    }

    switch (msg) {
        case WM_NCLBUTTONDOWN:
            if (PtInRect(&IconRect, P)) {
                OpenSystemMenuFromIcon(W);
                Handled = true;
            } else if (IsZoomed(OwnerHandle)) {
                // A maximized window stays where it is.
                Message.WParam = HTNOWHERE;
            }
            break;
        case WM_NCLBUTTONUP:
            // The release of a second click on the icon soon after the first
            // closes the window.
            if (IconClickTime != 0) {
                if (GetTickCount() - IconClickTime <= GetDoubleClickTime())
                    SendMessageA(OwnerHandle, WM_SYSCOMMAND, SC_CLOSE, 0);
                IconClickTime = 0;
                Handled = true;
            }
            break;
        case WM_NCLBUTTONDBLCLK:
            if (PtInRect(&TextRect, P)) {
                if (VisibleButtons.Contains(sbkMaximize) && MaximizeButton &&
                    MaximizeButton->Enabled())
                    SendMessageA(OwnerHandle, WM_SYSCOMMAND,
                                 IsZoomed(OwnerHandle) ? SC_RESTORE : SC_MAXIMIZE, 0);
                Handled = true;
            }
            break;
        case WM_NCRBUTTONDOWN:
            if (P.x < ButtonsRect.left && OwnerForm->FormStyle() != fsMDIChild) {
                RightClickPending = true;
                Handled = true;
            }
            break;
        case WM_NCRBUTTONUP:
            if (RightClickPending) {
                HMENU menu = PrepareSystemMenu();
                POINT cursor;
                GetCursorPos(&cursor);
                TrackPopupMenu(menu, 0, cursor.x, cursor.y, 0, OwnerHandle, nullptr);
                RightClickPending = false;
                Handled = true;
            }
            break;
        default:
            break;
    }
    if (!Handled) CallOldWindowProc(Message);
}

RUduzUvorazuSystemButton* RUduzUvorazu::ButtonAt(POINT P) {
    for (RUduzUvorazuSystemButton* button :
         {CloseButton, MaximizeButton, MinimizeButton, HelpButton}) {
        if (!button || !button->Visible()) continue;
        const RECT area = button->HitArea();
        if (PtInRect(&area, P)) return button;
    }
    return nullptr;
}

// The menu opens under the left end of the bar and returns when it closes.
void RUduzUvorazu::OpenSystemMenuFromIcon(const RECT& W) {
    HMENU menu = PrepareSystemMenu();
    IconClickTime = GetTickCount();
    const int x = W.left + FrameSide;
    const int y = W.top + FrameTop;
    TPMPARAMS params;
    params.cbSize = sizeof(TPMPARAMS);
    params.rcExclude = RECT{x, y, x + 1, y + CaptionHeight};
    TrackPopupMenuEx(menu, TPM_VERTICAL, x, y + CaptionHeight, OwnerHandle, &params);
    // The click that closed the menu on the icon does not open it again.
    MSG waiting;
    if (!PeekMessageA(&waiting, OwnerHandle, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_NOREMOVE))
        return;
    RECT now{};
    GetWindowRect(OwnerHandle, &now);
    const POINT p{GET_X_LPARAM(waiting.lParam) - now.left, GET_Y_LPARAM(waiting.lParam) - now.top};
    if (PtInRect(&IconRect, p))
        PeekMessageA(&waiting, OwnerHandle, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE);
}
