// The caption bar's replacement window procedure: what the bar does with the
// owner window's messages before (or instead of) the procedure it replaced.

#include "components/Finally.h"
#include "components/radeCap.h"
#include "platform/gdi/Regions.h"
#include "platform/win32/WinUser.h"

void RUduzUvorazu::OwnerWindowProc(TMessage& Message) {
    switch (Message.Msg) {
        case WM_DESTROY:
            delete CloseButton;
            CloseButton = nullptr;
            delete MinimizeButton;
            MinimizeButton = nullptr;
            delete MaximizeButton;
            MaximizeButton = nullptr;
            delete HelpButton;
            HelpButton = nullptr;
            CallOldWindowProc(Message);
            return;
        case WM_ACTIVATE:
            PaintCaption(LOWORD(Message.WParam) != WA_INACTIVE);
            CallOldWindowProc(Message);
            return;
        case WM_NCPAINT:
            PaintWindowFrame(Message);
            return;
        case WM_NCACTIVATE:
            // Deactivation never reaches the platform, whose frame painting
            // would cover the bar; the bar repaints itself and allows it.
            if (Message.WParam != 0) CallOldWindowProc(Message);
            PaintCaption(Message.WParam != 0);
            Message.Result = 1;
            return;
        case WM_SYSCOMMAND:
            if (OwnerForm->FormStyle() == fsMDIChild)
                MDIChildSystemCommand(Message);
            else
                CallOldWindowProc(Message);
            return;
        case WM_NCMOUSEMOVE:
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONUP:
        case WM_NCLBUTTONDBLCLK:
        case WM_NCRBUTTONDOWN:
        case WM_NCRBUTTONUP:
        case WM_NCRBUTTONDBLCLK:
        case WM_NCMBUTTONDOWN:
        case WM_NCMBUTTONUP:
        case WM_NCMBUTTONDBLCLK:
            CaptionMouse(Message);
            return;
        case WM_COMMAND:
            MenuCommand(Message);
            return;
        case WM_MOUSEMOVE:
            IconicMouseMove(Message);
            return;
        case WM_LBUTTONUP:
            IconicButtonUp(Message);
            return;
        case WM_RBUTTONUP:
            RightClickPending = false;
            CallOldWindowProc(Message);
            return;
        default:
            CallOldWindowProc(Message);
            return;
    }
}

void RUduzUvorazu::CallOldWindowProc(TMessage& Message) {
    Message.Result =
        CallWindowProcA(OldWindowProc, OwnerHandle, Message.Msg, Message.WParam, Message.LParam);
}

// Paints the bar, then lets the platform paint the rest of the frame: it gets
// the update region (or the whole window) less the bar, in screen coordinates.
void RUduzUvorazu::PaintWindowFrame(TMessage& Message) {
    PaintCaption(IsFormActive());
    HDC DC = GetWindowDC(OwnerHandle);
    RECT W{};
    GetWindowRect(OwnerHandle, &W);
    HRGN Rgn = CreateRectRgnIndirect(&W);
    Finally release([&] {
        DeleteObject(Rgn);
        ReleaseDC(OwnerHandle, DC);
    });
    // The value 1 for "the whole window" is no region, and is refused.
    if (SelectClipRgn(DC, reinterpret_cast<HRGN>(Message.WParam)) == ERROR) SelectClipRgn(DC, Rgn);
    OffsetClipRgn(DC, -W.left, -W.top);
    ExcludeClipRect(DC, CaptionRect.left, CaptionRect.top, CaptionRect.right, CaptionRect.bottom);
    OffsetClipRgn(DC, W.left, W.top);
    GetClipRgn(DC, Rgn);
    Message.WParam = reinterpret_cast<WPARAM>(Rgn);
    CallOldWindowProc(Message);
}

// A maximized MDI child shows the system menu style; it loses it again when
// minimized from there or restored to normal.
void RUduzUvorazu::MDIChildSystemCommand(TMessage& Message) {
    const WPARAM command = Message.WParam;
    if (command == SC_MAXIMIZE) AddSysMenuStyle();
    if (command == SC_RESTORE && IsIconic(OwnerHandle)) AddSysMenuStyle();
    const bool minimizingMaximized = command == SC_MINIMIZE && IsZoomed(OwnerHandle);
    CallOldWindowProc(Message);
    if (minimizingMaximized) RemoveSysMenuStyle();
    if (command == SC_RESTORE && !IsZoomed(OwnerHandle)) RemoveSysMenuStyle();
}
