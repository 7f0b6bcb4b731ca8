#pragma once
// Whether the X11 window manager keeps the program's top-level windows above
// others. The desktop's own window menu and shortcuts change that state
// (_NET_WM_STATE_ABOVE) past the program, and Qt reports no such change, so
// the layer reads the property itself whenever it changes.

namespace platform {

// Starts reading the state for every NativeWindow; each change goes to its
// ShownStaysOnTop once Qt has handled the event. False on any other platform.
bool ReadShownAboveFromX11();

}  // namespace platform
