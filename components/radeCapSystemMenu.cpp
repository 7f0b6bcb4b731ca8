// The system menu: its items' states for the window's state and buttons, and
// the item chosen turned into a system command.

#include "components/radeCap.h"
#include "platform/win32/Input.h"
#include "platform/win32/WinUser.h"

namespace {

void Gray(HMENU menu, UINT command) { EnableMenuItem(menu, command, MF_BYCOMMAND | MF_GRAYED); }

bool IsSystemCommand(WPARAM command) {
    switch (command) {
        case SC_SIZE:
        case SC_MOVE:
        case SC_MINIMIZE:
        case SC_MAXIMIZE:
        case SC_CLOSE:
        case SC_RESTORE:
            return true;
        default:
            return false;
    }
}

}  // namespace

HMENU RUduzUvorazu::PrepareSystemMenu() {
    HMENU menu = GetSystemMenu(OwnerHandle, FALSE);
    for (UINT command : {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MAXIMIZE, SC_MINIMIZE})
        EnableMenuItem(menu, command, MF_BYCOMMAND | MF_ENABLED);
    SetMenuDefaultItem(menu, SC_CLOSE, FALSE);

    const bool zoomed = IsZoomed(OwnerHandle) != FALSE;
    const bool iconic = IsIconic(OwnerHandle) != FALSE;
    if (zoomed || iconic) {
        // A maximized MDI child keeps Close as the default.
        if (iconic || OwnerForm->FormStyle() != fsMDIChild)
            SetMenuDefaultItem(menu, SC_RESTORE, FALSE);
        Gray(menu, SC_SIZE);
        Gray(menu, SC_MOVE);
        Gray(menu, zoomed ? SC_MAXIMIZE : SC_MINIMIZE);
    } else {
        SetMenuDefaultItem(menu, SC_CLOSE, FALSE);
        Gray(menu, SC_RESTORE);
    }
    if (!(VisibleButtons.Contains(sbkMaximize) && MaximizeButton && MaximizeButton->Enabled()))
        Gray(menu, SC_MAXIMIZE);
    if (!(VisibleButtons.Contains(sbkMinimize) && MinimizeButton && MinimizeButton->Enabled()))
        Gray(menu, SC_MINIMIZE);
    return menu;
}

void RUduzUvorazu::MenuCommand(TMessage& Message) {
    POINT cursor;
    GetCursorPos(&cursor);
    const LPARAM C = MAKELPARAM(cursor.x, cursor.y);
    HWND Target = OwnerHandle;
    // An MDI frame's bar also serves a maximized or minimized active child:
    // a command chosen away from the frame's own bar goes to the child.
    if (OwnerForm->FormStyle() == fsMDIForm) {
        TForm* child = OwnerForm->ActiveMDIChild();
        if (child && child->WindowState() != wsNormal) {
            RECT W{};
            GetWindowRect(OwnerHandle, &W);
            const POINT p{cursor.x - W.left, cursor.y - W.top};
            if (!PtInRect(&CaptionRect, p)) Target = child->Handle();
        }
    }
    if (IsSystemCommand(Message.WParam)) {
        SendMessageA(Target, WM_SYSCOMMAND, Message.WParam, C);
        return;
    }
    CallOldWindowProc(Message);
}
