#pragma once
// What the boxes of the default caption bar do.

#include "platform/window/WindowRecord.h"

namespace platform {

// The system command a click on a caption box (HTCLOSE, HTMINBUTTON,
// HTMAXBUTTON) sends the window; 0 for anything else.
WPARAM CaptionBoxCommand(WPARAM box, const WindowRecord& window);

}  // namespace platform
