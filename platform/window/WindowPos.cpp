// Placement, size, order and visibility of windows. The layer owns each
// window's rectangle: a change is applied to the record and announced to the
// window procedure before the native window is asked to follow.

#include <QGuiApplication>

#include "WindowRecord.h"
#include "platform/app/DesktopActivation.h"
#include "platform/window/ActivationRequests.h"
#include "platform/window/NativeWindow.h"
#include "platform/window/Screen.h"

namespace platform {

// The native Qt window of a window that has been shown.
struct Showing {
    std::unique_ptr<NativeWindow> native;
};

namespace {

HWND activeWindow = nullptr;

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// Sends WM_WINDOWPOSCHANGED, whose default handling sends WM_MOVE and WM_SIZE.
void AnnouncePosition(HWND window, HWND insertAfter, UINT flags) {
    WindowRecord* record = LiveWindow(window);
    if (!record) return;
    const POINT origin = ParentClientOrigin(window);
    const RECT& r = record->place.Rect();
    const int x = r.left - origin.x, y = r.top - origin.y;
    WINDOWPOS pos{window, insertAfter, x, y, Width(r), Height(r), flags};
    SendMessageA(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

std::unique_ptr<NativeWindow>& NativeOf(WindowRecord& record) {
    return record.showing.Get().native;
}

void SyncNative(HWND window) {
    if (NativeWindow* native = NativeWindowOf(window)) native->SyncGeometry();
}

void ApplyZOrder(HWND window, HWND insertAfter) {
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE));
    if (insertAfter == HWND_TOPMOST)
        SetWindowLongA(window, GWL_EXSTYLE, exStyle | WS_EX_TOPMOST);
    else if (insertAfter == HWND_NOTOPMOST)
        SetWindowLongA(window, GWL_EXSTYLE, exStyle & ~WS_EX_TOPMOST);
    else
        return;
    if (NativeWindow* native = NativeWindowOf(window))
        native->SetStaysOnTop(insertAfter == HWND_TOPMOST);
}

void ShowNative(HWND window, bool activate);

// Children shown before their parent had a Qt window appear with it.
void ShowWaitingChildren(HWND parent) {
    for (HWND child : ChildWindows(parent))
        if (child->place.Visible() && !NativeWindowOf(child)) ShowNative(child, false);
}

// The window's Qt window, made at the first showing; nullptr when the
// window's handlers destroyed it meanwhile.
NativeWindow* ShowableNative(HWND window, WindowRecord& record) {
    std::unique_ptr<NativeWindow>& native = NativeOf(record);
    if (native) return native.get();
    native = std::make_unique<NativeWindow>(window);
    // Everything is painted before the first frame goes to the screen.
    PaintWholeWindow(window);
    if (!LiveWindow(window)) return nullptr;
    native->SyncGeometry();
    return native.get();
}

// A child window shows inside its parent's Qt window, in whatever state.
void ShowChildNative(HWND window) {
    WindowRecord* record = LiveWindow(window);
    if (!record || !NativeWindowOf(record->place.Parent())) return;
    NativeWindow* native = ShowableNative(window, *record);
    if (!native) return;
    native->show();
    ShowWaitingChildren(window);
}

void ShowNative(HWND window, bool activate) {
    WindowRecord* record = LiveWindow(window);
    if (!record) return;
    if (!record->place.Visible()) {
        record->place.SetVisible(true);
        SendMessageA(window, WM_SHOWWINDOW, TRUE, 0);
        if (!LiveWindow(window)) return;
    }
    if (record->place.Parent()) {
        ShowChildNative(window);
        return;
    }
    NativeWindow* native = ShowableNative(window, *record);
    if (!native) return;
    const bool placedBySystem = record->place.WindowManagerPlaces();
    if (record->place.Iconic())
        native->showMinimized();
    else
        native->show();
    ShowWaitingChildren(window);
    // The window system's place is the window's from now on. Qt reports a later
    // change of it as a move, but not a place equal to the one Qt assumed.
    if (placedBySystem) WindowMovedBySystem(window, native->x(), native->y());
    if (activate && LiveWindow(window)) SetActiveWindow(window);
}

void HideNative(HWND window) {
    WindowRecord* record = LiveWindow(window);
    if (!record || !record->place.Visible()) return;
    record->place.SetVisible(false);
    SendMessageA(window, WM_SHOWWINDOW, FALSE, 0);
    if (NativeWindow* native = NativeWindowOf(window)) native->hide();
    if (activeWindow == window) WindowActivated(window, false);
}

void SetIconic(HWND window, bool iconic) {
    WindowRecord* record = LiveWindow(window);
    if (!record || record->place.Iconic() == iconic) return;
    record->place.SetIconic(iconic);
    if (record->place.Parent()) {
        PlaceIconicChild(window, *record, iconic);
        return;
    }
    NativeWindow* native = NativeWindowOf(window);
    if (native && record->place.Visible()) {
        if (iconic)
            native->showMinimized();
        else
            native->showNormal();
    }
}

void SetZoomed(HWND window, bool zoomed) {
    WindowRecord* record = LiveWindow(window);
    if (!record || record->place.Zoomed() == zoomed) return;
    // A restore goes back to the rectangle the maximizing kept.
    RECT target = record->place.NormalRect();
    record->place.SetZoomed(zoomed);
    if (zoomed) {
        target = PrimaryMonitor().monitor;
        if (record->place.Parent()) target = MaximizedChildRect(window);
    }
    PlaceAtScreenRect(window, target);
}

}  // namespace

NativeWindow* NativeWindowOf(HWND window) {
    WindowRecord* record = LiveWindow(window);
    return record ? NativeOf(*record).get() : nullptr;
}

void Reparent(WindowRecord& window, HWND parent) {
    NativeOf(window).reset();
    window.place.SetVisible(false);
    window.place.SetParent(parent);
}

void WindowMovedBySystem(HWND window, int x, int y) {
    WindowRecord* record = LiveWindow(window);
    if (!record) return;
    // Once the window system has placed the window, the place is the program's.
    record->place.SetWindowManagerPlaces(false);
    const RECT& r = record->place.Rect();
    if (r.left == x && r.top == y) return;
    ShiftChildren(window, x - r.left, y - r.top);
    record->place.MoveTo(RECT{x, y, x + Width(r), y + Height(r)});
    AnnouncePosition(window, nullptr, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowStaysOnTopShown(HWND window, bool onTop) {
    WindowRecord* record = LiveWindow(window);
    if (!record) return;
    const DWORD exStyle = ExStyleOf(*record);
    if (((exStyle & WS_EX_TOPMOST) != 0) == onTop) return;
    SetWindowLongA(window, GWL_EXSTYLE, onTop ? exStyle | WS_EX_TOPMOST : exStyle & ~WS_EX_TOPMOST);
    AnnouncePosition(window, onTop ? HWND_TOPMOST : HWND_NOTOPMOST,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void WindowActivated(HWND window, bool active) {
    if (!LiveWindow(window)) return;
    if (active) {
        if (activeWindow == window) return;
        HWND previous = activeWindow;
        activeWindow = window;
        if (LiveWindow(previous)) {
            SendMessageA(previous, WM_NCACTIVATE, FALSE, 0);
            SendMessageA(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(window));
        }
        SendMessageA(window, WM_NCACTIVATE, TRUE, 0);
        SendMessageA(window, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previous));
    } else {
        if (activeWindow != window) return;
        activeWindow = nullptr;
        SendMessageA(window, WM_NCACTIVATE, FALSE, 0);
        SendMessageA(window, WM_ACTIVATE, WA_INACTIVE, 0);
    }
}

void ForgetActivation(HWND window) {
    if (activeWindow == window) activeWindow = nullptr;
}

}  // namespace platform

using platform::LiveWindow;

BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags) {
    WindowRecord* record = LiveWindow(hWnd);
    if (!record) return FALSE;
    const RECT old = record->place.Rect();
    RECT next = old;
    if (!(uFlags & SWP_NOMOVE)) {
        // A child is placed in its parent's client coordinates.
        const POINT origin = platform::ParentClientOrigin(hWnd);
        X += origin.x;
        Y += origin.y;
        next = RECT{X, Y, X + platform::Width(old), Y + platform::Height(old)};
        // The program placed the window itself: the window manager no longer chooses.
        record->place.SetWindowManagerPlaces(false);
    }
    if (!(uFlags & SWP_NOSIZE)) {
        next.right = next.left + std::max(cx, 0);
        next.bottom = next.top + std::max(cy, 0);
    }
    const bool moved = next.left != old.left || next.top != old.top;
    const bool sized = platform::Width(next) != platform::Width(old) ||
                       platform::Height(next) != platform::Height(old);
    if (!(uFlags & SWP_NOZORDER)) platform::ApplyZOrder(hWnd, hWndInsertAfter);
    record->place.MoveTo(next);
    platform::ShiftChildren(hWnd, next.left - old.left, next.top - old.top);
    if (moved || sized) {
        UINT flags = uFlags | (moved ? 0 : SWP_NOMOVE) | (sized ? 0 : SWP_NOSIZE);
        platform::AnnouncePosition(hWnd, hWndInsertAfter, flags);
        if (!LiveWindow(hWnd)) return TRUE;
        // A handler may have moved the window again: Qt follows the latest place.
        platform::SyncNative(hWnd);
    }
    if (uFlags & SWP_HIDEWINDOW) platform::HideNative(hWnd);
    if (uFlags & SWP_SHOWWINDOW) platform::ShowNative(hWnd, !(uFlags & SWP_NOACTIVATE));
    if (record->place.Visible() && (sized || (uFlags & SWP_FRAMECHANGED)))
        platform::PaintWholeWindow(hWnd);
    return TRUE;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
    WindowRecord* record = LiveWindow(hWnd);
    if (!record) return FALSE;
    const BOOL wasVisible = record->place.Visible() ? TRUE : FALSE;
    if (record->showsWithoutNativeWindow) {
        record->place.SetVisible(nCmdShow != SW_HIDE);
        record->showsWithoutNativeWindow(record->place.Visible());
        return wasVisible;
    }
    switch (nCmdShow) {
        case SW_HIDE:
            platform::HideNative(hWnd);
            break;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
        case SW_SHOWMINNOACTIVE:
            platform::SetIconic(hWnd, true);
            platform::ShowNative(hWnd, false);
            break;
        case SW_SHOWMAXIMIZED:
            platform::SetIconic(hWnd, false);
            platform::SetZoomed(hWnd, true);
            platform::ShowNative(hWnd, true);
            break;
        case SW_RESTORE:
        case SW_SHOWNORMAL:
            if (record->place.Iconic())
                platform::SetIconic(hWnd, false);
            else
                platform::SetZoomed(hWnd, false);
            platform::ShowNative(hWnd, true);
            break;
        case SW_SHOWNA:
        case SW_SHOWNOACTIVATE:
            platform::ShowNative(hWnd, false);
            break;
        default:
            platform::ShowNative(hWnd, true);
            break;
    }
    return wasVisible;
}

BOOL IsWindowVisible(HWND hWnd) {
    WindowRecord* record = LiveWindow(hWnd);
    return record && record->place.Visible() ? TRUE : FALSE;
}

BOOL IsIconic(HWND hWnd) {
    WindowRecord* record = LiveWindow(hWnd);
    return record && record->place.Iconic() ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hWnd) {
    WindowRecord* record = LiveWindow(hWnd);
    return record && record->place.Zoomed() ? TRUE : FALSE;
}

BOOL GetWindowRect(HWND hWnd, RECT* lpRect) {
    WindowRecord* record = LiveWindow(hWnd);
    if (!record || !lpRect) return FALSE;
    *lpRect = record->place.Rect();
    return TRUE;
}

namespace {

RECT ClientInWindow(WindowRecord& record) {
    // A minimized window has no client area; its client origin is its corner.
    if (record.place.Iconic()) return RECT{};
    return platform::LayoutOf(record).client;
}

}  // namespace

BOOL GetClientRect(HWND hWnd, RECT* lpRect) {
    WindowRecord* record = LiveWindow(hWnd);
    if (!record || !lpRect) return FALSE;
    const RECT client = ClientInWindow(*record);
    *lpRect = RECT{0, 0, platform::Width(client), platform::Height(client)};
    return TRUE;
}

BOOL ClientToScreen(HWND hWnd, POINT* lpPoint) {
    WindowRecord* record = LiveWindow(hWnd);
    if (!record || !lpPoint) return FALSE;
    const RECT client = ClientInWindow(*record);
    lpPoint->x += record->place.Rect().left + client.left;
    lpPoint->y += record->place.Rect().top + client.top;
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, POINT* lpPoint) {
    WindowRecord* record = LiveWindow(hWnd);
    if (!record || !lpPoint) return FALSE;
    const RECT client = ClientInWindow(*record);
    lpPoint->x -= record->place.Rect().left + client.left;
    lpPoint->y -= record->place.Rect().top + client.top;
    return TRUE;
}

BOOL BringWindowToTop(HWND hWnd) {
    if (!LiveWindow(hWnd)) return FALSE;
    // The offscreen test platform keeps no stacking order.
    platform::NativeWindow* native = platform::NativeWindowOf(hWnd);
    if (native && QGuiApplication::platformName() != "offscreen") native->raise();
    return TRUE;
}

HWND GetActiveWindow() { return platform::activeWindow; }

HWND SetActiveWindow(HWND hWnd) {
    HWND previous = platform::activeWindow;
    if (!LiveWindow(hWnd)) return nullptr;
    // The desktop's own request (its media menu) is asked for as a task bar
    // asks, which window managers preventing focus stealing grant.
    platform::NativeWindow* native = platform::NativeWindowOf(hWnd);
    if (native &&
        !(platform::ActivationFromDesktop() && platform::RequestActivationAsPager(*native)))
        native->activateWindow();
    platform::WindowActivated(hWnd, true);
    return previous;
}
