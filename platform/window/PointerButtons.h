#pragma once
// Whether a mouse button is held anywhere on the display, as the display
// server knows it. Unlike the program's own input events, this also sees the
// buttons of a drag that the window manager has grabbed the pointer for.

namespace platform {

bool PointerButtonsHeld();

}  // namespace platform
