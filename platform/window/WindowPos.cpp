// Placement, size, order and visibility of windows. The layer owns each
// window's rectangle: a change is applied to the record and announced to the
// window procedure before the native window is asked to follow.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include "platform/app/DesktopActivation.h"
#include "platform/window/ActivationRequests.h"
#include "platform/window/FrameGeometry.h"
#include "platform/window/NativeWindow.h"
#include "platform/window/Screen.h"
#include "platform/window/WindowRecord.h"
#include "platform/window/WindowSurface.h"

namespace platform {
namespace {

HWND activeWindow = nullptr;

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// Sends WM_WINDOWPOSCHANGED, whose default handling sends WM_MOVE and WM_SIZE.
void AnnouncePosition(HWND window, HWND insertAfter, UINT flags) {
    WindowRecord* record = LiveWindow(window);
    if (!record) return;
    const POINT origin = ParentClientOrigin(window);
    WINDOWPOS pos{window,
                  insertAfter,
                  record->rect.left - origin.x,
                  record->rect.top - origin.y,
                  Width(record->rect),
                  Height(record->rect),
                  flags};
    SendMessageA(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

void SyncNative(HWND window) {
    WindowRecord* record = LiveWindow(window);
    if (record && record->native) record->native->SyncGeometry();
}

void ApplyZOrder(WindowRecord& record, HWND insertAfter) {
    if (insertAfter == HWND_TOPMOST)
        record.exStyle |= WS_EX_TOPMOST;
    else if (insertAfter == HWND_NOTOPMOST)
        record.exStyle &= ~WS_EX_TOPMOST;
    else
        return;
    if (record.native) record.native->SetStaysOnTop((record.exStyle & WS_EX_TOPMOST) != 0);
}

void ShowNative(HWND window, bool activate);

// Children shown before their parent had a Qt window appear with it.
void ShowWaitingChildren(HWND parent) {
    for (HWND child : ChildWindows(parent))
        if (child->visible && !child->native) ShowNative(child, false);
}

// A child window shows inside its parent's Qt window, in whatever state.
void ShowChildNative(HWND window) {
    WindowRecord* record = LiveWindow(window);
    if (!record || !NativeWindowOf(record->parent)) return;
    if (!record->native) {
        record->native = std::make_unique<NativeWindow>(window);
        PaintWholeWindow(window);
        if (!LiveWindow(window)) return;
        record->native->SyncGeometry();
    }
    record->native->show();
    ShowWaitingChildren(window);
}

void ShowNative(HWND window, bool activate) {
    WindowRecord* record = LiveWindow(window);
    if (!record) return;
    if (!record->visible) {
        record->visible = true;
        record->style |= WS_VISIBLE;
        SendMessageA(window, WM_SHOWWINDOW, TRUE, 0);
        if (!LiveWindow(window)) return;
    }
    if (record->parent) {
        ShowChildNative(window);
        return;
    }
    if (!record->native) {
        record->native = std::make_unique<NativeWindow>(window);
        // Everything is painted before the first frame goes to the screen.
        PaintWholeWindow(window);
        if (!LiveWindow(window)) return;
        record->native->SyncGeometry();
    }
    const bool placedBySystem = record->windowManagerPlaces;
    if (record->iconic)
        record->native->showMinimized();
    else
        record->native->show();
    ShowWaitingChildren(window);
    // The window system's place is the window's from now on. Qt reports a later
    // change of it as a move, but not a place equal to the one Qt assumed.
    if (placedBySystem) WindowMovedBySystem(window, record->native->x(), record->native->y());
    if (activate && LiveWindow(window)) SetActiveWindow(window);
}

void HideNative(HWND window) {
    WindowRecord* record = LiveWindow(window);
    if (!record || !record->visible) return;
    record->visible = false;
    record->style &= ~WS_VISIBLE;
    SendMessageA(window, WM_SHOWWINDOW, FALSE, 0);
    if (record->native) record->native->hide();
    if (activeWindow == window) WindowActivated(window, false);
}

void SetIconic(HWND window, bool iconic) {
    WindowRecord* record = LiveWindow(window);
    if (!record || record->iconic == iconic) return;
    record->iconic = iconic;
    record->style = iconic ? (record->style | WS_MINIMIZE) : (record->style & ~WS_MINIMIZE);
    if (record->parent) {
        SetChildIconic(window, *record, iconic);
        return;
    }
    if (record->native && record->visible) {
        if (iconic)
            record->native->showMinimized();
        else
            record->native->showNormal();
    }
}

void SetZoomed(HWND window, bool zoomed) {
    WindowRecord* record = LiveWindow(window);
    if (!record || record->zoomed == zoomed) return;
    record->zoomed = zoomed;
    record->style = zoomed ? (record->style | WS_MAXIMIZE) : (record->style & ~WS_MAXIMIZE);
    RECT target = record->restoreRect;
    if (zoomed) {
        record->restoreRect = record->rect;
        target = PrimaryMonitor().monitor;
        if (record->parent) target = MaximizedChildRect(window);
    }
    PlaceAtScreenRect(window, target);
}

}  // namespace

void WindowMovedBySystem(HWND window, int x, int y) {
    WindowRecord* record = LiveWindow(window);
    if (!record) return;
    // Once the window system has placed the window, the place is the program's.
    record->windowManagerPlaces = false;
    if (record->rect.left == x && record->rect.top == y) return;
    ShiftChildren(window, x - record->rect.left, y - record->rect.top);
    record->rect = RECT{x, y, x + Width(record->rect), y + Height(record->rect)};
    AnnouncePosition(window, nullptr, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PaintWholeWindow(HWND window) {
    WindowRecord* record = LiveWindow(window);
    if (!record) return;
    SendMessageA(window, WM_NCPAINT, 1, 0);
    if (!LiveWindow(window)) return;
    record->clientInvalid = true;
    UpdateWindow(window);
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
    const RECT old = record->rect;
    RECT next = old;
    if (!(uFlags & SWP_NOMOVE)) {
        // A child is placed in its parent's client coordinates.
        const POINT origin = platform::ParentClientOrigin(hWnd);
        X += origin.x;
        Y += origin.y;
        next = RECT{X, Y, X + platform::Width(old), Y + platform::Height(old)};
        // The program placed the window itself: the window manager no longer chooses.
        record->windowManagerPlaces = false;
    }
    if (!(uFlags & SWP_NOSIZE)) {
        next.right = next.left + std::max(cx, 0);
        next.bottom = next.top + std::max(cy, 0);
    }
    const bool moved = next.left != old.left || next.top != old.top;
    const bool sized = platform::Width(next) != platform::Width(old) ||
                       platform::Height(next) != platform::Height(old);
    if (!(uFlags & SWP_NOZORDER)) platform::ApplyZOrder(*record, hWndInsertAfter);
    record->rect = next;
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
    if (record->visible && (sized || (uFlags & SWP_FRAMECHANGED))) platform::PaintWholeWindow(hWnd);
    return TRUE;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
    WindowRecord* record = LiveWindow(hWnd);
    if (!record) return FALSE;
    const BOOL wasVisible = record->visible ? TRUE : FALSE;
    if (record->showsWithoutNativeWindow) {
        record->visible = nCmdShow != SW_HIDE;
        record->style =
            record->visible ? (record->style | WS_VISIBLE) : (record->style & ~WS_VISIBLE);
        record->showsWithoutNativeWindow(record->visible);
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
            if (record->iconic)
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
    return record && record->visible ? TRUE : FALSE;
}

BOOL IsIconic(HWND hWnd) {
    WindowRecord* record = LiveWindow(hWnd);
    return record && record->iconic ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hWnd) {
    WindowRecord* record = LiveWindow(hWnd);
    return record && record->zoomed ? TRUE : FALSE;
}

BOOL GetWindowRect(HWND hWnd, RECT* lpRect) {
    WindowRecord* record = LiveWindow(hWnd);
    if (!record || !lpRect) return FALSE;
    *lpRect = record->rect;
    return TRUE;
}

namespace {

RECT ClientInWindow(const WindowRecord& record) {
    // A minimized window has no client area; its client origin is its corner.
    if (record.iconic) return RECT{};
    return platform::LayoutFrame(record.style, record.exStyle, platform::Width(record.rect),
                                 platform::Height(record.rect))
        .client;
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
    lpPoint->x += record->rect.left + client.left;
    lpPoint->y += record->rect.top + client.top;
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, POINT* lpPoint) {
    WindowRecord* record = LiveWindow(hWnd);
    if (!record || !lpPoint) return FALSE;
    const RECT client = ClientInWindow(*record);
    lpPoint->x -= record->rect.left + client.left;
    lpPoint->y -= record->rect.top + client.top;
    return TRUE;
}

BOOL BringWindowToTop(HWND hWnd) {
    WindowRecord* record = LiveWindow(hWnd);
    if (!record) return FALSE;
    // The offscreen test platform keeps no stacking order.
    if (record->native && QGuiApplication::platformName() != "offscreen") record->native->raise();
    return TRUE;
}

HWND GetActiveWindow() { return platform::activeWindow; }

HWND SetActiveWindow(HWND hWnd) {
    HWND previous = platform::activeWindow;
    WindowRecord* record = LiveWindow(hWnd);
    if (!record) return nullptr;
    // The desktop's own request (its media menu) is asked for as a task bar
    // asks, which window managers preventing focus stealing grant.
    if (record->native &&
        !(platform::ActivationFromDesktop() && platform::RequestActivationAsPager(*record->native)))
        record->native->activateWindow();
    platform::WindowActivated(hWnd, true);
    return previous;
}

BOOL InvalidateRect(HWND hWnd, const RECT*, BOOL) {
    WindowRecord* record = LiveWindow(hWnd);
    if (!record) return FALSE;
    record->clientInvalid = true;
    if (!record->visible || record->paintQueued || !QCoreApplication::instance()) return TRUE;
    record->paintQueued = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [hWnd] {
        if (WindowRecord* r = LiveWindow(hWnd)) {
            r->paintQueued = false;
            platform::DeliverReportingErrors([&] { UpdateWindow(hWnd); });
        }
    });
    return TRUE;
}

BOOL UpdateWindow(HWND hWnd) {
    WindowRecord* record = LiveWindow(hWnd);
    if (!record) return FALSE;
    if (!record->visible || !record->clientInvalid) return TRUE;
    // Painting validates the client area, as BeginPaint does.
    record->clientInvalid = false;
    SendMessageA(hWnd, WM_PAINT, 0, 0);
    if ((record = LiveWindow(hWnd))) platform::SurfaceChanged(*record);
    return TRUE;
}
