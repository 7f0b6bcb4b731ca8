#pragma once
// What the layer keeps for a menu. HMENU points to one of these.

#include <memory>
#include <string>
#include <vector>

#include "platform/win32/Menus.h"

struct MenuItem {
    UINT command = 0;
    std::string text;
    UINT state = MF_ENABLED;  // MF_GRAYED and MF_DISABLED
    bool separator = false;
};

struct MenuRecord {
    MenuRecord();
    ~MenuRecord();
    MenuRecord(const MenuRecord&) = delete;
    MenuRecord& operator=(const MenuRecord&) = delete;

    std::vector<MenuItem> items;
    int defaultIndex = -1;
};

namespace platform {

// A menu with the system menu's items, in the system's own words.
std::unique_ptr<MenuRecord> MakeSystemMenu();
// The menu if it still exists, else nullptr.
MenuRecord* LiveMenu(HMENU menu);

}  // namespace platform
