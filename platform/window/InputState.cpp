#include "platform/window/InputState.h"

#include "platform/win32/Keys.h"
#include "platform/win32/WinUser.h"

namespace platform {
namespace {

Qt::KeyboardModifiers latestModifiers;

}  // namespace

void NoteModifiers(Qt::KeyboardModifiers modifiers) { latestModifiers = modifiers; }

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
