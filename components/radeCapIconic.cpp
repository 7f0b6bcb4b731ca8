// A minimized window's bar (such as a minimized MDI child's): a press and
// release opens the system menu under it, where a double click restores the
// window; a press and move drags it and records where it was dropped.

#include "components/radeCap.h"
#include "platform/win32/Hooks.h"
#include "platform/win32/Input.h"
#include "platform/win32/MessageQueue.h"
#include "platform/win32/Placement.h"
#include "platform/win32/ProgramInstance.h"
#include "platform/win32/WinUser.h"

namespace {

// Only one minimized window's menu is open at a time: the menu runs modally.
HHOOK MouseHook = nullptr;
// Set by MouseHookProc while the menu is open and read by ShowIconicMenu once it has closed.
bool HookDoubleClick = false;

bool operator!=(POINT a, POINT b) { return a.x != b.x || a.y != b.y; }

}  // namespace

// For a mouse hook WParam is the message identifier. The double click is noted and still passed
// on, so the menu handles it as usual.
LRESULT RUduzUvorazu::MouseHookProc(int Code, WPARAM WParam, LPARAM LParam) {
    if (WParam == WM_LBUTTONDBLCLK) HookDoubleClick = true;
    return CallNextHookEx(MouseHook, Code, WParam, LParam);
}

void RUduzUvorazu::StartIconicPress(POINT P) {
    // Capture keeps moves and the release coming to this window when the cursor leaves the small
    // bar.
    SetCapture(OwnerHandle);
    IconicPressed = true;
    PressPoint = P;
    IconClickTime = GetTickCount();
}

// Turns a press into a drag at the first move away from PressPoint, then shifts the window by the
// cursor's steps. IconicPressed gives way to IconicDragging, so the release either drops the
// window or opens the menu.
void RUduzUvorazu::IconicMouseMove(TMessage& Message) {
    const POINT point{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
    if (IconicPressed && point != PressPoint) {
        IconicDragging = true;
        IconicPressed = false;
        DragAnchor = PressPoint;
        ClientToScreen(OwnerHandle, &DragAnchor);
    }
    if (IconicDragging) {
        // Steps are measured on screen because client coordinates shift along with the window. If
        // DragAnchor.x is 300 and the cursor is at 305, the window moves 5 right and the anchor
        // becomes 305.
        POINT Q = point;
        ClientToScreen(OwnerHandle, &Q);
        if (Q != DragAnchor) {
            RECT R{};
            GetWindowRect(OwnerHandle, &R);
            OffsetRect(&R, Q.x - DragAnchor.x, Q.y - DragAnchor.y);
            DragAnchor = Q;
            POINT topLeft{R.left, R.top};
            // A child window is positioned in its parent's client coordinates, while GetWindowRect
            // gives screen ones.
            ScreenToClient(GetParent(OwnerHandle), &topLeft);
            SetWindowPos(OwnerHandle, nullptr, topLeft.x, topLeft.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        }
    }
    CallOldWindowProc(Message);
}

void RUduzUvorazu::IconicButtonUp(TMessage& Message) {
    if (IconicDragging) {
        // The window stays minimized where it was dropped.
        WINDOWPLACEMENT placement;
        placement.length = sizeof(WINDOWPLACEMENT);
        GetWindowPlacement(OwnerHandle, &placement);
        // Without this flag SetWindowPlacement ignores ptMinPosition. The other fields keep what
        // GetWindowPlacement returned.
        placement.flags = WPF_SETMINPOSITION;
        RECT R{};
        GetWindowRect(OwnerHandle, &R);
        POINT topLeft{R.left, R.top};
        ScreenToClient(GetParent(OwnerHandle), &topLeft);
        placement.ptMinPosition = topLeft;
        SetWindowPlacement(OwnerHandle, &placement);
        IconicDragging = false;
        ReleaseCapture();
    }
    if (IconicPressed) {
        ShowIconicMenu();
        return;
    }
    CallOldWindowProc(Message);
}

void RUduzUvorazu::ShowIconicMenu() {
    HMENU menu = PrepareSystemMenu();
    RECT R{};
    GetWindowRect(OwnerHandle, &R);
    // The hook covers just the owner window's thread and is needed while TrackPopupMenuEx runs its
    // own message loop, which takes the clicks meant for the window.
    MouseHook = SetWindowsHookExA(WH_MOUSE, &RUduzUvorazu::MouseHookProc, HInstance,
                                  GetWindowThreadProcessId(OwnerHandle, nullptr));
    HookDoubleClick = false;
    TPMPARAMS params;
    params.cbSize = sizeof(TPMPARAMS);
    params.rcExclude = R;
    // With FrameTop 3 and CaptionHeight 18 the menu opens 24 pixels below the window's top.
    // rcExclude keeps it from covering the bar if it has to be moved to fit the screen.
    TrackPopupMenuEx(menu, TPM_VERTICAL, R.left, R.top + 2 * FrameTop + CaptionHeight, OwnerHandle,
                     &params);
    UnhookWindowsHookEx(MouseHook);
    // Sent after the menu has closed and the hook is gone, so the restore does not run inside the
    // menu's loop.
    if (HookDoubleClick) SendMessageA(OwnerHandle, WM_SYSCOMMAND, SC_RESTORE, 0);
    IconicPressed = false;
    MSG waiting;
    // Drops a press still waiting in the queue, so the click that closed the menu does not start a
    // new press on the bar.
    PeekMessageA(&waiting, OwnerHandle, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE);
}
