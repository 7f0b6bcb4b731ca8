#pragma once
// Popup menus on the desktop: a Qt menu, run modally at the requested point.

#include "platform/menu/PopupMenuRunner.h"

namespace platform {

class QtPopupMenuRunner : public PopupMenuRunner {
public:
    UINT Run(const PopupMenuRequest& request) override;
};

}  // namespace platform
