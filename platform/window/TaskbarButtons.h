#pragma once
// Whether the program's windows have taskbar buttons. On X11 a window left out
// carries _NET_WM_STATE_SKIP_TASKBAR; the window manager is told at once for
// shown windows, and windows shown later carry the state from their mapping.
// It also carries _NET_WM_STATE_SKIP_PAGER and KWin's
// _KDE_NET_WM_STATE_SKIP_SWITCHER: a window without a taskbar button is in no
// pager and no task switcher (Alt+Tab), as on the desktops that have them.

#include "platform/win32/Types.h"

namespace platform {

// True until SetProgramInTaskbar(false).
bool ProgramInTaskbar();
// Takes every window of the program out of the taskbar or puts it back, now and
// for the windows shown later.
void SetProgramInTaskbar(bool shown);
// Whether the window's native window was last told to stay out of the taskbar;
// false for a window that was never shown.
bool WindowSkipsTaskbar(HWND window);

}  // namespace platform
