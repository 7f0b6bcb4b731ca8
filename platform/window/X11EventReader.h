#pragma once
// A reader of the X11 events that Qt receives, for the window manager
// conventions that Qt does not report.

#include <QApplication>

#include "platform/window/X11Connection.h"

namespace platform {

// Makes one Reader (a QAbstractNativeEventFilter made from the connection) at
// the first call and installs it for as long as the application lives; false
// on any other platform than X11.
template <typename Reader>
bool ReadX11Events() {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return false;
    static Reader* reader = nullptr;
    if (!reader) {
        // Lives as long as the application, which holds it.
        reader = new Reader(connection);
        qApp->installNativeEventFilter(reader);
    }
    return true;
}

}  // namespace platform
