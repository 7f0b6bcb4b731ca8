#pragma once
// The thread's WH_MOUSE hook chain, as the input paths run it.

#include "platform/win32/WinUser.h"

namespace platform {

// Runs the installed mouse hooks for a mouse message about to reach window
// (screen point, hit-test code); true when a hook drops the message. Without
// hooks it does nothing and returns false.
bool MouseHooksDrop(UINT msg, POINT screen, HWND window, LRESULT hitTest);

}  // namespace platform
