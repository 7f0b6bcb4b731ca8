// Child windows (MDI children) inside their parent's client area: their
// rectangles stay in screen coordinates and follow the parent; minimized, a
// child is a small bar in the parent's client area.

#include "WindowRecord.h"

namespace platform {
namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// Where a minimized child's small bar goes: its recorded minimized position,
// else the bottom-left corner of the parent's client area.
RECT MinimizedChildRect(const WindowRecord& record) {
    const int width = GetSystemMetrics(SM_CXMINIMIZED);
    const int height = GetSystemMetrics(SM_CYMINIMIZED);
    const HWND parent = record.place.Parent();
    RECT client{};
    GetClientRect(parent, &client);
    POINT at = record.place.MinPosition().value_or(POINT{0, client.bottom - height});
    ClientToScreen(parent, &at);
    return RECT{at.x, at.y, at.x + width, at.y + height};
}

}  // namespace

void PlaceAtScreenRect(HWND window, const RECT& screen) {
    const POINT origin = ParentClientOrigin(window);
    SetWindowPos(window, nullptr, screen.left - origin.x, screen.top - origin.y, Width(screen),
                 Height(screen), SWP_NOZORDER | SWP_NOACTIVATE);
}

void PlaceIconicChild(HWND window, WindowRecord& record, bool iconic) {
    PlaceAtScreenRect(window,
                      iconic ? MinimizedChildRect(record) : record.place.IconicRestoreRect());
}

RECT MaximizedChildRect(HWND window) {
    WindowRecord* record = LiveWindow(window);
    RECT client{};
    if (record) GetClientRect(record->place.Parent(), &client);
    const POINT origin = ParentClientOrigin(window);
    return RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
}

void ShiftChildren(HWND parent, int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    for (HWND child : ChildWindows(parent)) {
        child->place.Shift(dx, dy);
        ShiftChildren(child, dx, dy);
    }
}

}  // namespace platform

HWND SetParent(HWND hWndChild, HWND hWndNewParent) {
    using namespace platform;
    WindowRecord* record = LiveWindow(hWndChild);
    if (!record) return nullptr;
    HWND parent = LiveWindow(hWndNewParent) && hWndNewParent != hWndChild ? hWndNewParent : nullptr;
    HWND previous = record->place.Parent();
    if (parent == previous) return previous;
    const POINT oldOrigin = ParentClientOrigin(hWndChild);
    // The Qt window changes kind (top-level or child): it is made again.
    const bool wasVisible = record->place.Visible();
    Reparent(*record, parent);
    const POINT newOrigin = ParentClientOrigin(hWndChild);
    const int dx = newOrigin.x - oldOrigin.x, dy = newOrigin.y - oldOrigin.y;
    record->place.Shift(dx, dy);
    ShiftChildren(hWndChild, dx, dy);
    if (wasVisible) ShowWindow(hWndChild, SW_SHOWNA);
    return previous;
}
