#pragma once
// Where the X11 window system shows the program's top-level windows. Qt
// reports no move when the window manager refuses a requested move, and skips
// a move to where it believes a window already is, so on X11 the layer makes
// its own move requests and reads every ConfigureNotify itself: the window
// manager's answers (synthetic events, sent also for a refused or changed
// request) and the server's reports.

#include <QPoint>

class QWidget;

namespace platform {

// Starts reading the reports for every NativeWindow; each goes to its
// ShownAt once Qt has handled the event. False on any other platform, where
// Qt's move events are the reports.
bool ReadShownPlacesFromX11();
// Asks the X11 window system to move a created top-level window, past Qt,
// which skips a move to where it believes the window is; false when the
// window is not on X11 or not created yet.
bool RequestPlaceOnX11(QWidget& window, QPoint place);

}  // namespace platform
