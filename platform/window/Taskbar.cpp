#include "platform/window/Taskbar.h"

#include <QGuiApplication>
#include <QScreen>
#include <array>
#include <cstring>

#include "platform/win32/WinUser.h"
#include "platform/window/WindowRecord.h"

namespace platform {
namespace {

RECT ToRect(const QRect& r) { return RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

// The desktop's panels shrink the primary screen's available geometry, which Qt
// takes from the window manager's work area.
class DesktopTaskbar : public TaskbarBackend {
public:
    std::optional<RECT> ReservedStrip() const override {
        QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
        if (!screen) return std::nullopt;
        return StripOutsideWorkArea(ToRect(screen->geometry()),
                                    ToRect(screen->availableGeometry()));
    }
};

const DesktopTaskbar desktopTaskbar;
const TaskbarBackend* current = &desktopTaskbar;

// The window that stands for the taskbar: a hidden record without a procedure,
// so that GetWindowRect reads its rectangle like any other window's.
HWND taskbarWindow = nullptr;

HWND TaskbarWindowFor(const std::optional<RECT>& strip) {
    if (!strip) {
        if (taskbarWindow) DestroyWindow(taskbarWindow);
        taskbarWindow = nullptr;
        return nullptr;
    }
    if (!LiveWindow(taskbarWindow)) taskbarWindow = CreateWindowRecord(WindowCreation{});
    taskbarWindow->rect = *strip;
    return taskbarWindow;
}

}  // namespace

void SetTaskbarBackend(const TaskbarBackend* backend) {
    current = backend ? backend : &desktopTaskbar;
}

const TaskbarBackend& Taskbar() { return *current; }

std::optional<RECT> StripOutsideWorkArea(const RECT& screen, const RECT& available) {
    const bool inside = available.left >= screen.left && available.top >= screen.top &&
                        available.right <= screen.right && available.bottom <= screen.bottom &&
                        available.left < available.right && available.top < available.bottom;
    if (!inside) return std::nullopt;
    const std::array<std::pair<int, RECT>, 4> strips{{
        {screen.bottom - available.bottom,
         RECT{screen.left, available.bottom, screen.right, screen.bottom}},
        {available.top - screen.top, RECT{screen.left, screen.top, screen.right, available.top}},
        {available.left - screen.left,
         RECT{screen.left, screen.top, available.left, screen.bottom}},
        {screen.right - available.right,
         RECT{available.right, screen.top, screen.right, screen.bottom}},
    }};
    const std::pair<int, RECT>* widest = &strips[0];
    for (const auto& strip : strips)
        if (strip.first > widest->first) widest = &strip;
    if (widest->first <= 0) return std::nullopt;
    return widest->second;
}

}  // namespace platform

// Only the taskbar is known by its class on this platform.
HWND FindWindowA(LPCSTR lpClassName, LPCSTR lpWindowName) {
    if (!lpClassName || std::strcmp(lpClassName, "Shell_TrayWnd") != 0) return nullptr;
    // The taskbar has no title: a title other than the empty one finds nothing.
    if (lpWindowName && *lpWindowName) return nullptr;
    return platform::TaskbarWindowFor(platform::Taskbar().ReservedStrip());
}
