#pragma once
// Menus: each window's system menu and popup menus tracked at a point.

#include "platform/win32/Types.h"

struct MenuRecord;
using HMENU = MenuRecord*;

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_DEFAULT = 0x1000;
constexpr UINT MIIM_ID = 0x0002;

constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_VERTICAL = 0x0040;
constexpr UINT TPM_RETURNCMD = 0x0100;

struct TPMPARAMS {
    UINT cbSize = 0;  // sizeof(TPMPARAMS), 20
    RECT rcExclude;   // screen coordinates
};
using LPTPMPARAMS = TPMPARAMS*;

// The window's system menu: Restore, Move, Size, Minimize, Maximize, a
// separator and Close, by their SC_ commands, all enabled, Close the default.
// bRevert TRUE puts that default menu back and returns nullptr. nullptr for a
// window that does not exist.
HMENU GetSystemMenu(HWND hWnd, BOOL bRevert);

// Enables (MF_ENABLED) or grays (MF_GRAYED, MF_DISABLED) the item found by
// command or by position; returns its previous state, or -1 when there is none.
int EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
// Makes the item the menu's default (shown in bold); -1 (as UINT) for none.
// FALSE when there is no such item.
BOOL SetMenuDefaultItem(HMENU hMenu, UINT uItem, UINT fByPos);
// The default item's command (or position with fByPos); -1 (as UINT) for none.
UINT GetMenuDefaultItem(HMENU hMenu, UINT fByPos, UINT gmdiFlags);
// The item's flags (MF_GRAYED, MF_DISABLED, MF_SEPARATOR, MF_DEFAULT); -1 (as
// UINT) when there is no such item.
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);
// The number of items (separators included); -1 for no menu.
int GetMenuItemCount(HMENU hMenu);
// The command of the item at nPos; -1 (as UINT) for a separator or no item.
UINT GetMenuItemID(HMENU hMenu, int nPos);
// Copies the item's text (with its & marks) into lpString; returns its length,
// 0 for no item.
int GetMenuStringA(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags);

// Shows the menu at (x, y), screen coordinates, and returns when it closes. A
// chosen item reaches hWnd as a posted WM_COMMAND with the item's command; the
// result is TRUE then (with TPM_RETURNCMD the command is returned instead and
// nothing is posted). FALSE (0) when the menu was cancelled.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd,
                    const RECT* prcRect);
// The same, with TPM_VERTICAL asking that the menu keep out of lptpm's
// rectangle by moving up or down rather than sideways.
BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, LPTPMPARAMS lptpm);
