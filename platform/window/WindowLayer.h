#pragma once
// What the services above reach of the window layer besides the platform's
// calls (GetWindowLongA, GetWindowRect, IsWindowVisible, ...): making a
// window, what it was made with, and the layer's own requests. A window's
// record stays the layer's own (platform/window/internal).

#include <functional>
#include <memory>
#include <string>

#include "platform/win32/WinUser.h"

struct MenuRecord;
class TWinControl;

namespace platform {

// What creates a window: everything about it but its procedure's behaviour.
struct WindowCreation {
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT rect;  // screen coordinates
    std::string text;
    WNDPROC procedure = nullptr;
    // The window manager chooses the first position unless the program moves
    // the window before it is first shown.
    bool windowManagerPlaces = false;
    // The tooltip text for a client point; empty for none.
    std::function<std::string(POINT)> hintAt;
    // The cursor shown over a client point; the arrow when unset.
    std::function<HCURSOR(POINT)> cursorAt;
    // The control whose window this is; nullptr for the layer's own windows.
    TWinControl* control = nullptr;
    // Set for a window that has no native window of its own (the application
    // window): ShowWindow records the visibility and calls this instead. Such
    // a window may be visible from its creation.
    std::function<void(bool visible)> showsWithoutNativeWindow;
    bool visible = false;
};

// Creates a window record; the window is hidden.
HWND CreateWindowRecord(const WindowCreation& creation);
// The control whose window this is; nullptr for the layer's own windows and
// for a destroyed window.
TWinControl* WindowControl(HWND window);
// The tooltip text the window gives for a client point; empty for none.
std::string WindowHintAt(HWND window, POINT client);
// Whether the window manager chooses the window's first position (until the
// program moves the window or shows it).
bool WindowManagerPlaces(HWND window);
void SetWindowManagerPlaces(HWND window, bool places);
// The window's system menu, made by the menus, which own its type; the window
// holds it until it is replaced or the window is destroyed.
MenuRecord* WindowSystemMenu(HWND window);
void SetWindowSystemMenu(HWND window, std::shared_ptr<MenuRecord> menu);
// What opens a top-level window's system menu from the keyboard (Alt+Space,
// SC_KEYMENU): installed by the menus, which track it; until then the key
// opens nothing.
void SetSystemMenuFromKeyboard(void (*open)(HWND window));

// The window system activated or deactivated the window: the window and the
// one that loses activation get WM_NCACTIVATE and WM_ACTIVATE.
void WindowActivated(HWND window, bool active);

// Repaints the whole window now: the frame through WM_NCPAINT, then the client
// area through WM_PAINT.
void PaintWholeWindow(HWND window);

// Runs a delivery of input to window procedures. An error that escapes the
// procedures is shown in the application's error report, as message dispatch
// does on the platform.
void DeliverReportingErrors(const std::function<void()>& delivery);

}  // namespace platform
