#pragma once
// What the layer keeps for each window. HWND points to one of these. The record
// exists from the window's creation; its native Qt window only from the first
// showing, so hidden helper windows cost no more than this record.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/WinUser.h"
#include "platform/window/MoveLoop.h"

struct MenuRecord;
class TWinControl;

namespace platform {

class NativeWindow;
class WindowSurface;

struct MoveLoopState {
    bool active = false;
    POINT anchor;    // the press point, screen coordinates
    POINT startPos;  // the window's top-left corner at the press
    MoveKind kind = MoveKind::Drag;
    RECT startRect;      // the window's rectangle at the start
    unsigned edges = 0;  // the edges a keyboard size moves, once chosen
};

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

}  // namespace platform

// The record is the window layer's own: its files change it, and the services
// above reach windows through the functions below and the platform's calls
// (GetWindowLongA, GetWindowRect, IsWindowVisible, ...).
struct WindowRecord {
    WindowRecord();
    ~WindowRecord();

    RECT rect;  // screen coordinates, the outer rectangle
    DWORD style = 0;
    DWORD exStyle = 0;
    WNDPROC procedure = nullptr;
    std::string text;
    bool visible = false;
    bool iconic = false;
    bool zoomed = false;
    RECT restoreRect;  // the rectangle before maximizing
    // A child window (an MDI child) lives in its parent's client area; its
    // rectangles stay in screen coordinates and follow the parent's moves.
    HWND parent = nullptr;
    RECT iconicRestoreRect;  // a child's rectangle before it became a small bar
    bool hasMinPosition = false;
    POINT minPosition;  // where a minimized child goes, parent client coordinates
    // Made on first use by the menus, which own its type: shared ownership
    // destroys it without the window needing to know it.
    std::shared_ptr<MenuRecord> systemMenu;
    bool windowManagerPlaces = false;
    // Set for a window that has no native window of its own (the application
    // window): ShowWindow records the visibility and calls this instead.
    std::function<void(bool visible)> showsWithoutNativeWindow;
    bool ncActive = false;  // the frame shows the active colours
    bool clientInvalid = true;
    bool paintQueued = false;
    WPARAM pressedBox = 0;  // the caption box the left button went down on
    platform::MoveLoopState moveLoop;
    // The tooltip text for a client point; empty for none.
    std::function<std::string(POINT)> hintAt;
    // The cursor shown over a client point; the arrow when unset.
    std::function<HCURSOR(POINT)> cursorAt;
    // The control whose window this is; nullptr for the layer's own windows.
    TWinControl* control = nullptr;

    std::unique_ptr<platform::WindowSurface> surface;  // made on first use
    std::unique_ptr<platform::NativeWindow> native;    // made on first showing
};

namespace platform {

// Creates a window record; the window is hidden.
HWND CreateWindowRecord(const WindowCreation& creation);
// The record of a window that still exists, else nullptr.
WindowRecord* LiveWindow(HWND window);
// The control whose window this is; nullptr for the layer's own windows and
// for a destroyed window.
TWinControl* WindowControl(HWND window);
// Whether the window manager chooses the window's first position (until the
// program moves the window or shows it).
void SetWindowManagerPlaces(HWND window, bool places);
// The window's system menu, made by the menus, which own its type; the window
// holds it until it is replaced or the window is destroyed.
MenuRecord* WindowSystemMenu(HWND window);
void SetWindowSystemMenu(HWND window, std::shared_ptr<MenuRecord> menu);
// The live child windows of parent, in creation order.
std::vector<HWND> ChildWindows(HWND parent);
// The screen point of the parent's client origin for a child window; (0, 0)
// for a top-level window.
POINT ParentClientOrigin(HWND window);
// Places the window at a rectangle in screen coordinates (a child's SetWindowPos
// takes its parent's client coordinates).
void PlaceAtScreenRect(HWND window, const RECT& screen);
// Turns a child into its minimized small bar, or back to its rectangle.
void SetChildIconic(HWND window, WindowRecord& record, bool iconic);
// The parent's client area, which a maximized child fills, in screen coordinates.
RECT MaximizedChildRect(HWND window);
// Moves the children's rectangles along with their parent's, without messages.
void ShiftChildren(HWND parent, int dx, int dy);

// The window's surface, made at the window's size on first use.
WindowSurface& SurfaceOf(WindowRecord& window);
// Shows what was drawn into the surface on the screen.
void SurfaceChanged(WindowRecord& window);

// Applies a position that the window system chose or the user dragged to:
// the record follows and the window gets WM_MOVE.
void WindowMovedBySystem(HWND window, int x, int y);

// The window system activated or deactivated the window: the window and the
// one that loses activation get WM_NCACTIVATE and WM_ACTIVATE.
void WindowActivated(HWND window, bool active);
// A destroyed window is no longer the active one.
void ForgetActivation(HWND window);

// Repaints the whole window now: the frame through WM_NCPAINT, then the client
// area through WM_PAINT.
void PaintWholeWindow(HWND window);

// Runs a delivery of input to window procedures. An error that escapes the
// procedures is shown in the application's error report, as message dispatch
// does on the platform.
void DeliverReportingErrors(const std::function<void()>& delivery);

}  // namespace platform
