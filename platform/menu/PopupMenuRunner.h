#pragma once
// Where TrackPopupMenu shows its menus: the desktop (a Qt popup menu) or a
// test's recorder that chooses an item without a user.

#include <string>
#include <vector>

#include "platform/win32/Menus.h"

namespace platform {

struct PopupMenuEntry {
    UINT command = 0;
    std::string text;  // with its & marks; a tab separates the shortcut text
    bool grayed = false;
    bool isDefault = false;
    bool separator = false;
};

struct PopupMenuRequest {
    std::vector<PopupMenuEntry> entries;
    POINT at;  // screen coordinates
    UINT flags = 0;
    bool excludes = false;
    RECT exclusion;  // screen coordinates; only when excludes
    HWND owner = nullptr;
};

class PopupMenuRunner {
public:
    virtual ~PopupMenuRunner() = default;
    // Shows the menu and returns when it closes: the command of the item
    // chosen, or 0 when the menu was cancelled. Grayed items cannot be chosen.
    virtual UINT Run(const PopupMenuRequest& request) = 0;
};

// Installs the runner; nullptr restores the desktop's.
void SetPopupMenuRunner(PopupMenuRunner* runner);
PopupMenuRunner& CurrentPopupMenuRunner();

}  // namespace platform
