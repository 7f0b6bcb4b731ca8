#pragma once
// A top-level window's moves by the window manager, as a move loop of their
// own. The window manager tells no client when its move ends: the move ends
// once the display's buttons are up and no move came for a moment.

#include <QTimer>

#include "platform/win32/WinUser.h"

namespace platform {

class WindowManagerMove {
public:
    explicit WindowManagerMove(HWND window);

    // The window manager showed the window at a place of its own choosing.
    void MovedTo(int x, int y);

private:
    void EndWhenLetGo();

    HWND window_;
    QTimer end_;
};

}  // namespace platform
