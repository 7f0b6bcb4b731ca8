#pragma once
// Records the popup menus that would open and chooses an item (or cancels)
// in place of a user.

#include <functional>
#include <vector>

#include "platform/menu/PopupMenuRunner.h"

namespace testing_support {

class PopupMenuRecorder : public platform::PopupMenuRunner {
public:
    PopupMenuRecorder() { platform::SetPopupMenuRunner(this); }
    ~PopupMenuRecorder() override { platform::SetPopupMenuRunner(nullptr); }

    UINT Run(const platform::PopupMenuRequest& request) override {
        requests.push_back(request);
        if (whileOpen) whileOpen(request);
        for (const platform::PopupMenuEntry& entry : request.entries)
            if (!entry.separator && entry.command == choose) return entry.grayed ? 0 : choose;
        return 0;
    }

    std::vector<platform::PopupMenuRequest> requests;
    // The command of the item the user picks; 0 (or a grayed or missing item)
    // cancels the menu.
    UINT choose = 0;
    // Runs while the menu is open, as the user's input would.
    std::function<void(const platform::PopupMenuRequest&)> whileOpen;
};

}  // namespace testing_support
