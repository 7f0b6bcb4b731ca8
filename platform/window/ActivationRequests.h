#pragma once
// Activation asked of the window manager as a task bar asks for it: on X11 a
// _NET_ACTIVE_WINDOW request with source indication 2 (a pager) and the X
// server's current time, which window managers that prevent focus stealing
// (KWin) grant, where they refuse an application's own request.

class QWidget;

namespace platform {

// Asks for the shown window's activation as a task bar would; false where
// there is no X11 window manager to ask.
bool RequestActivationAsPager(QWidget& window);

}  // namespace platform
