#pragma once
// What the boxes of the default caption bar do.

#include "platform/win32/WinUser.h"

namespace platform {

// The system command a click on a caption box (HTCLOSE, HTMINBUTTON,
// HTMAXBUTTON) sends the window; 0 for anything else.
WPARAM CaptionBoxCommand(WPARAM box, HWND window);

}  // namespace platform
