// The platform's default handling of window messages.

#include <utility>

#include "FramePainter.h"
#include "WindowRecord.h"
#include "platform/gdi/SurfaceDC.h"
#include "platform/win32/Keys.h"
#include "platform/window/CaptionBoxes.h"
#include "platform/window/MoveLoop.h"
#include "platform/window/NativeWindow.h"

namespace platform {

// The frame's own state, which only its default handling changes.
struct FrameState {
    bool active = false;    // the frame shows the active colours
    WPARAM pressedBox = 0;  // the caption box the left button went down on
};

namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

QRect WholeWindow(const WindowRecord& window) {
    return QRect(0, 0, Width(window.place.Rect()), Height(window.place.Rect()));
}

// The region WM_NCPAINT names (screen coordinates) in window coordinates; 1,
// or anything that is not a region, stands for the whole window.
QRegion UpdateRegion(const WindowRecord& window, WPARAM region) {
    const std::optional<QRegion> shape = RegionShape(reinterpret_cast<HRGN>(region));
    if (!shape) return WholeWindow(window);
    const RECT& r = window.place.Rect();
    return shape->translated(-r.left, -r.top).intersected(WholeWindow(window));
}

void PaintFrame(WindowRecord& window, const QRegion& clip) {
    PaintDefaultFrame(window, window.frame.Get().active, clip);
    SurfaceChanged(window);
}

void RepaintFrame(WindowRecord& window) {
    if (window.place.Visible()) PaintFrame(window, WholeWindow(window));
}

}  // namespace

WPARAM CaptionBoxCommand(WPARAM box, HWND window) {
    switch (box) {
        case HTCLOSE:
            return SC_CLOSE;
        case HTMINBUTTON:
            return SC_MINIMIZE;
        case HTMAXBUTTON:
            return IsZoomed(window) ? SC_RESTORE : SC_MAXIMIZE;
        default:
            return 0;
    }
}

namespace {

bool BoxEnabled(WPARAM box, WindowRecord& window) {
    const FrameLayout layout = LayoutOf(window);
    switch (box) {
        case HTCLOSE:
            return !IsEmptyRect(layout.closeBox);
        case HTMINBUTTON:
            return layout.minimizeEnabled;
        case HTMAXBUTTON:
            return layout.maximizeEnabled;
        default:
            return false;
    }
}

LRESULT SystemCommand(HWND window, WPARAM command, LPARAM lParam) {
    switch (command & 0xFFF0) {
        case SC_MOVE:
            // A move started by a press on the caption follows the held button;
            // one chosen from the system menu, the mouse and the arrow keys.
            if ((command & 0x000F) == static_cast<WPARAM>(HTCAPTION))
                StartMoveLoop(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            else
                StartKeyboardMoveLoop(window);
            return 0;
        case SC_SIZE:
            // Only a sizable frame can be sized.
            if (GetWindowLongA(window, GWL_STYLE) & WS_THICKFRAME) StartKeyboardSizeLoop(window);
            return 0;
        case SC_CLOSE:
            SendMessageA(window, WM_CLOSE, 0, 0);
            return 0;
        case SC_MINIMIZE:
            ShowWindow(window, SW_MINIMIZE);
            return 0;
        case SC_MAXIMIZE:
            ShowWindow(window, SW_SHOWMAXIMIZED);
            return 0;
        case SC_RESTORE:
            ShowWindow(window, SW_RESTORE);
            return 0;
        case SC_KEYMENU:
            // Alt+Space; another character names a menu bar's item, and
            // windows here have none.
            if (lParam == ' ') OpenSystemMenuFromKeyboard(window);
            return 0;
        default:
            return 0;
    }
}

void AnnounceMoveAndSize(HWND window, const WINDOWPOS& pos) {
    if (!(pos.flags & SWP_NOMOVE)) {
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        // A child's client origin is given in its parent's client coordinates.
        const POINT parentOrigin = ParentClientOrigin(window);
        SendMessageA(window, WM_MOVE, 0,
                     MAKELPARAM(origin.x - parentOrigin.x, origin.y - parentOrigin.y));
    }
    if (!(pos.flags & SWP_NOSIZE)) {
        RECT client;
        GetClientRect(window, &client);
        const WPARAM kind = IsIconic(window)   ? SIZE_MINIMIZED
                            : IsZoomed(window) ? SIZE_MAXIMIZED
                                               : SIZE_RESTORED;
        SendMessageA(window, WM_SIZE, kind, MAKELPARAM(client.right, client.bottom));
    }
}

}  // namespace
}  // namespace platform

LRESULT DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    using namespace platform;
    WindowRecord* window = LiveWindow(hWnd);
    if (!window) return 0;
    switch (Msg) {
        case WM_NCPAINT:
            PaintFrame(*window, UpdateRegion(*window, wParam));
            return 0;
        case WM_NCACTIVATE:
            window->frame.Get().active = wParam != 0;
            RepaintFrame(*window);
            return TRUE;
        case WM_NCHITTEST: {
            const RECT& r = window->place.Rect();
            const POINT p{GET_X_LPARAM(lParam) - r.left, GET_Y_LPARAM(lParam) - r.top};
            // A minimized window is its caption bar, all of it.
            if (window->place.Iconic())
                return PointInRect(RECT{0, 0, Width(r), Height(r)}, p) ? HTCAPTION : HTNOWHERE;
            return HitTestFrame(LayoutOf(*window), StyleOf(*window), Width(r), Height(r), p);
        }
        case WM_NCLBUTTONDOWN:
            if (wParam == static_cast<WPARAM>(HTCAPTION))
                SendMessageA(hWnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
            else if (BoxEnabled(wParam, *window))
                window->frame.Get().pressedBox = wParam;
            return 0;
        case WM_NCLBUTTONUP: {
            // A caption box acts when the button goes up over the box it went down on.
            const WPARAM pressed = std::exchange(window->frame.Get().pressedBox, 0);
            if (pressed != 0 && pressed == wParam)
                SendMessageA(hWnd, WM_SYSCOMMAND, CaptionBoxCommand(pressed, hWnd), lParam);
            return 0;
        }
        case WM_NCLBUTTONDBLCLK:
            if (wParam == static_cast<WPARAM>(HTCAPTION) && (StyleOf(*window) & WS_MAXIMIZEBOX))
                SendMessageA(hWnd, WM_SYSCOMMAND, window->place.Zoomed() ? SC_RESTORE : SC_MAXIMIZE,
                             lParam);
            return 0;
        case WM_SYSCOMMAND:
            return SystemCommand(hWnd, wParam, lParam);
        case WM_SYSKEYDOWN:
            if (wParam == VK_F4) SendMessageA(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            return 0;
        case WM_SYSCHAR:
            SendMessageA(hWnd, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
            return 0;
        case WM_CLOSE:
            DestroyWindow(hWnd);
            return 0;
        case WM_WINDOWPOSCHANGED:
            AnnounceMoveAndSize(hWnd, *reinterpret_cast<const WINDOWPOS*>(lParam));
            return 0;
        case WM_SETTEXT:
            KeepText(*window, reinterpret_cast<const char*>(lParam));
            // The X11 title follows the caption at once.
            if (NativeWindow* native = NativeWindowOf(hWnd))
                native->setWindowTitle(QString::fromLatin1(TextOf(*window).c_str()));
            RepaintFrame(*window);
            return TRUE;
        case WM_GETTEXT: {
            return GetWindowTextA(hWnd, reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
        }
        default:
            return 0;
    }
}
