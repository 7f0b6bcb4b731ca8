// Menus and their items: the system menu of each window and the item calls.

#include <unordered_set>

#include "platform/app/GuiThread.h"
#include "platform/menu/MenuRecord.h"
#include "platform/win32/Messages.h"
#include "platform/window/WindowLayer.h"

namespace platform {
namespace {

// A function-local static, so the set exists before the first MenuRecord enters itself, even if
// one is built during static initialization. The constructor and destructor of MenuRecord keep it
// up to date.
std::unordered_set<MenuRecord*>& LiveMenus() {
    static std::unordered_set<MenuRecord*> menus;
    return menus;
}

// The index of the item that uItem names, or -1.
int FindItem(const MenuRecord& menu, UINT uItem, bool byPosition) {
    // A position can name a separator, but the search by command skips them, since their command 0
    // would otherwise answer to ID 0. If several items share a command, the first one wins.
    if (byPosition) return uItem < menu.items.size() ? static_cast<int>(uItem) : -1;
    for (std::size_t i = 0; i < menu.items.size(); ++i)
        if (!menu.items[i].separator && menu.items[i].command == uItem) return static_cast<int>(i);
    return -1;
}

// Serves as the answer for "no such item" and, in SetMenuDefaultItem, as the request for no
// default.
constexpr UINT kNone = static_cast<UINT>(-1);

}  // namespace

std::unique_ptr<MenuRecord> MakeSystemMenu() {
    auto menu = std::make_unique<MenuRecord>();
    menu->items = {
        {SC_RESTORE, "&Restore"},     {SC_MOVE, "&Move"},         {SC_SIZE, "&Size"},
        {SC_MINIMIZE, "Mi&nimize"},   {SC_MAXIMIZE, "Ma&ximize"}, {0, "", MF_ENABLED, true},
        {SC_CLOSE, "&Close\tAlt+F4"},
    };
    // Close is the last of the seven items, so the default is index 6. An item added after it
    // would become the default instead.
    menu->defaultIndex = static_cast<int>(menu->items.size()) - 1;
    return menu;
}

MenuRecord* LiveMenu(HMENU menu) {
    // Every call on a menu passes here.
    AssertGuiThread();
    // Only the address is compared, so a handle to a destroyed menu can be checked without reading
    // its memory.
    return LiveMenus().count(menu) ? menu : nullptr;
}

}  // namespace platform

MenuRecord::MenuRecord() { platform::LiveMenus().insert(this); }
MenuRecord::~MenuRecord() { platform::LiveMenus().erase(this); }

HMENU GetSystemMenu(HWND hWnd, BOOL bRevert) {
    if (!IsWindow(hWnd)) return nullptr;
    if (bRevert) {
        platform::SetWindowSystemMenu(hWnd, nullptr);
        return nullptr;
    }
    // Built on the first request, so a window whose menu is never asked for goes without one.
    if (!platform::WindowSystemMenu(hWnd))
        platform::SetWindowSystemMenu(hWnd, platform::MakeSystemMenu());
    return platform::WindowSystemMenu(hWnd);
}

int EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable) {
    MenuRecord* menu = platform::LiveMenu(hMenu);
    if (!menu) return -1;
    const int index = platform::FindItem(*menu, uIDEnableItem, (uEnable & MF_BYPOSITION) != 0);
    if (index < 0) return -1;
    MenuItem& item = menu->items[index];
    const UINT previous = item.state;
    // Only these two bits are kept; MF_BYPOSITION says how to find the item and is no part of its
    // state. Passing neither bit enables the item.
    item.state = uEnable & (MF_GRAYED | MF_DISABLED);
    return static_cast<int>(previous);
}

BOOL SetMenuDefaultItem(HMENU hMenu, UINT uItem, UINT fByPos) {
    MenuRecord* menu = platform::LiveMenu(hMenu);
    if (!menu) return FALSE;
    // Must come before FindItem, which would look for an item of that number and fail.
    if (uItem == platform::kNone) {
        menu->defaultIndex = -1;
        return TRUE;
    }
    const int index = platform::FindItem(*menu, uItem, fByPos != 0);
    if (index < 0) return FALSE;
    menu->defaultIndex = index;
    return TRUE;
}

UINT GetMenuDefaultItem(HMENU hMenu, UINT fByPos, UINT) {
    MenuRecord* menu = platform::LiveMenu(hMenu);
    if (!menu || menu->defaultIndex < 0) return platform::kNone;
    if (fByPos) return static_cast<UINT>(menu->defaultIndex);
    // The default is stored as an index and turned into a command only here.
    return menu->items[menu->defaultIndex].command;
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags) {
    MenuRecord* menu = platform::LiveMenu(hMenu);
    if (!menu) return platform::kNone;
    const int index = platform::FindItem(*menu, uId, (uFlags & MF_BYPOSITION) != 0);
    if (index < 0) return platform::kNone;
    const MenuItem& item = menu->items[index];
    // Separator and default are not stored in the state but added for the answer. A missing item
    // answers with every bit set, so callers must compare with that value before testing single
    // bits.
    UINT state = item.state;
    if (item.separator) state |= MF_SEPARATOR;
    if (index == menu->defaultIndex) state |= MF_DEFAULT;
    return state;
}

int GetMenuItemCount(HMENU hMenu) {
    MenuRecord* menu = platform::LiveMenu(hMenu);
    return menu ? static_cast<int>(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU hMenu, int nPos) {
    MenuRecord* menu = platform::LiveMenu(hMenu);
    if (!menu || nPos < 0 || nPos >= static_cast<int>(menu->items.size()) ||
        menu->items[nPos].separator)
        return platform::kNone;
    return menu->items[nPos].command;
}

int GetMenuStringA(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags) {
    MenuRecord* menu = platform::LiveMenu(hMenu);
    if (!menu) return 0;
    const int index = platform::FindItem(*menu, uIDItem, (flags & MF_BYPOSITION) != 0);
    if (index < 0) return 0;
    const std::string& text = menu->items[index].text;
    // Without a buffer the answer is the full length, not counting the zero, so a caller can size
    // its buffer as one more.
    if (!lpString || cchMax <= 0) return static_cast<int>(text.size());
    // "&Close\tAlt+F4" has 13 characters; with cchMax 7 the first 6 are copied, "&Close".
    // string::copy writes no zero, so it is added afterwards.
    const int length = std::min<int>(static_cast<int>(text.size()), cchMax - 1);
    text.copy(lpString, length);
    lpString[length] = '\0';
    return length;
}
