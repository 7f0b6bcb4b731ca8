#include "platform/window/InputState.h"

#include <QCursor>
#include <QGuiApplication>
#include <QStyleHints>
#include <chrono>
#include <optional>

#include "platform/win32/Input.h"
#include "platform/win32/Keys.h"
#include "platform/win32/WinUser.h"

namespace platform {
namespace {

Qt::KeyboardModifiers latestModifiers;
std::optional<POINT> latestPointer;

}  // namespace

void NoteModifiers(Qt::KeyboardModifiers modifiers) { latestModifiers = modifiers; }

void NotePointer(const QPoint& screen) { latestPointer = POINT{screen.x(), screen.y()}; }

}  // namespace platform

SHORT GetKeyState(int nVirtKey) {
    const Qt::KeyboardModifiers m = platform::latestModifiers;
    bool down = false;
    switch (nVirtKey) {
        case VK_SHIFT:
            down = m.testFlag(Qt::ShiftModifier);
            break;
        case VK_CONTROL:
            down = m.testFlag(Qt::ControlModifier);
            break;
        case VK_MENU:
            down = m.testFlag(Qt::AltModifier);
            break;
        default:
            break;
    }
    // The high bit says the key is down.
    return down ? static_cast<SHORT>(0x8000) : 0;
}

// The pointer's place as the windows last heard of it: the mouse handling that
// reads it runs inside the handling of that input, before the pointer moves on.
BOOL GetCursorPos(POINT* lpPoint) {
    if (!lpPoint) return FALSE;
    if (platform::latestPointer) {
        *lpPoint = *platform::latestPointer;
        return TRUE;
    }
    const QPoint p = qGuiApp ? QCursor::pos() : QPoint();
    *lpPoint = POINT{p.x(), p.y()};
    return TRUE;
}

BOOL SetCursorPos(int X, int Y) {
    platform::latestPointer = POINT{X, Y};
    if (qGuiApp) QCursor::setPos(X, Y);
    return TRUE;
}

DWORD GetTickCount() {
    // The steady clock counts from the system's start, as the tick count does.
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

UINT GetDoubleClickTime() {
    if (!qGuiApp) return 500;
    return static_cast<UINT>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}
