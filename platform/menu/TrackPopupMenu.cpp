// Popup menus tracked at a point: the menu goes to the installed runner, and
// the item chosen comes back to the owner window as WM_COMMAND. A window's
// system menu also opens from the keyboard.

#include "platform/menu/MenuRecord.h"
#include "platform/menu/PopupMenuRunner.h"
#include "platform/menu/QtPopupMenuRunner.h"
#include "platform/win32/WinUser.h"
#include "platform/window/WindowLayer.h"

static_assert(sizeof(TPMPARAMS) == 20, "the record length programs pass in");

namespace platform {
namespace {

QtPopupMenuRunner desktopRunner;
PopupMenuRunner* currentRunner = &desktopRunner;

BOOL Track(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, const RECT* exclusion) {
    MenuRecord* menu = LiveMenu(hMenu);
    if (!menu || !IsWindow(hWnd)) return FALSE;
    // A window's system menu offers Size only where its frame can be sized,
    // whatever its owner made of the item.
    if (menu == WindowSystemMenu(hWnd) && !(GetWindowLongA(hWnd, GWL_STYLE) & WS_THICKFRAME))
        EnableMenuItem(hMenu, SC_SIZE, MF_BYCOMMAND | MF_GRAYED);
    PopupMenuRequest request;
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        request.entries.push_back({item.command, item.text, item.state != MF_ENABLED,
                                   static_cast<int>(i) == menu->defaultIndex, item.separator});
    }
    request.at = POINT{x, y};
    request.flags = uFlags;
    request.excludes = exclusion != nullptr;
    if (exclusion) request.exclusion = *exclusion;
    request.owner = hWnd;
    // The menu takes the mouse, as it does on the platform: a window's capture ends.
    if (GetCapture()) ReleaseCapture();
    const UINT command = currentRunner->Run(request);
    if (command == 0) return FALSE;
    if (uFlags & TPM_RETURNCMD) return static_cast<BOOL>(command);
    PostMessageA(hWnd, WM_COMMAND, command, 0);
    return TRUE;
}

// Opens under the window's caption at its left end, and the item chosen is
// carried out as a system command, as on the platform.
void OpenSystemMenuFromKeyboard(HWND window) {
    RECT rect;
    POINT client{0, 0};
    if (!GetWindowRect(window, &rect) || !ClientToScreen(window, &client)) return;
    const UINT command = static_cast<UINT>(
        Track(GetSystemMenu(window, FALSE), TPM_RETURNCMD, rect.left, client.y, window, nullptr));
    if (command != 0) SendMessageA(window, WM_SYSCOMMAND, command, 0);
}

// The menus are linked wherever popup menus are tracked, so the keyboard
// opens the system menu wherever a menu could open.
const bool systemMenuFromKeyboardInstalled =
    (SetSystemMenuFromKeyboard(&OpenSystemMenuFromKeyboard), true);

}  // namespace

void SetPopupMenuRunner(PopupMenuRunner* runner) {
    currentRunner = runner ? runner : &desktopRunner;
}

PopupMenuRunner& CurrentPopupMenuRunner() { return *currentRunner; }

}  // namespace platform

BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT* prcRect) {
    return platform::Track(hMenu, uFlags, x, y, hWnd, prcRect);
}

BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, LPTPMPARAMS lptpm) {
    const bool excludes = lptpm && lptpm->cbSize == sizeof(TPMPARAMS);
    return platform::Track(hMenu, uFlags, x, y, hWnd, excludes ? &lptpm->rcExclude : nullptr);
}
