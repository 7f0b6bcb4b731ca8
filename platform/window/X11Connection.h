#pragma once
// The X11 connection under Qt's xcb platform, for the window manager
// conventions that Qt does not carry out itself.

#include <xcb/xcb.h>

namespace platform {

// The connection Qt uses; nullptr on any other platform.
xcb_connection_t* X11Connection();
// The root window of the connection's first screen.
xcb_window_t X11Root(xcb_connection_t* connection);
// The atom of the name, made if new; XCB_ATOM_NONE where the server refuses.
xcb_atom_t X11Atom(xcb_connection_t* connection, const char* name);

}  // namespace platform
