#pragma once
// Qt's keys as the virtual-key codes that key messages carry.

#include <Qt>

#include "platform/win32/Types.h"

namespace platform {

// The virtual-key code for a Qt key. The keys of the main row's digits give
// '0'..'9' whatever the shift state (the X11 key code identifies the physical
// key when there is one); the keypad's digits give VK_NUMPAD0.. . 0 when the
// key has no code.
WORD VirtualKeyFor(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode);

}  // namespace platform
