#pragma once
// What the layer keeps for each window. HWND points to one of these. The record
// exists from the window's creation; its native Qt window only from the first
// showing, so hidden helper windows cost no more than this record.
//
// The record is the window service's own: this folder is on no other target's
// include path, and the check below turns away a file outside the service that
// reaches it by another path. The services above use WindowLayer.h and the
// platform's calls.

#ifndef SPINDO_WINDOW_SERVICE
#error "the window record is the window service's own: use platform/window/WindowLayer.h"
#endif

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OwnState.h"
#include "WindowPlace.h"
#include "platform/window/FrameGeometry.h"
#include "platform/window/WindowLayer.h"

namespace platform {

class WindowSurface;
// Each defined by the one file that changes it; see WindowRecord below.
struct WindowAttributes;
struct FrameState;
struct PaintState;
struct MoveLoopState;
struct Showing;

}  // namespace platform

// Each part of the record has one file that changes it. The parts whose type
// only that file knows are reached elsewhere through the functions below or
// the platform's calls.
struct WindowRecord {
    explicit WindowRecord(const platform::WindowCreation& creation);
    ~WindowRecord();

    // What the window was made with, for its whole life.
    const std::function<std::string(POINT)> hintAt;
    const std::function<HCURSOR(POINT)> cursorAt;
    TWinControl* const control;
    const std::function<void(bool visible)> showsWithoutNativeWindow;

    // WindowPlace.cpp: rectangles, visibility, minimized and maximized, parent.
    platform::WindowPlace place;
    // WindowProcedure.cpp: procedure, styles, text, system menu.
    OwnState<platform::WindowAttributes> attributes;
    // DefWindowProc.cpp: the frame's active look and the caption box pressed.
    OwnState<platform::FrameState> frame;
    // WindowSurface.cpp: the surface and whether the client area awaits paint.
    OwnState<platform::PaintState> paint;
    // MoveLoop.cpp: the running move or size.
    OwnState<platform::MoveLoopState> moveLoop;
    // WindowPos.cpp: the native Qt window, made at the first showing. It goes
    // first when the record does.
    OwnState<platform::Showing> showing;
};

namespace platform {

// The record of a window that still exists, else nullptr.
WindowRecord* LiveWindow(HWND window);
// The live child windows of parent, in creation order.
std::vector<HWND> ChildWindows(HWND parent);
// The screen point of the parent's client origin for a child window; (0, 0)
// for a top-level window.
POINT ParentClientOrigin(HWND window);

// The window's style, with the bits its state decides (WS_VISIBLE,
// WS_MINIMIZE, WS_MAXIMIZE), and its extended style.
DWORD StyleOf(WindowRecord& window);
DWORD ExStyleOf(WindowRecord& window);
const std::string& TextOf(WindowRecord& window);
// Keeps a new text for the window (WM_SETTEXT's default handling).
void KeepText(WindowRecord& window, const char* text);
// The frame's layout at the window's style and size.
FrameLayout LayoutOf(WindowRecord& window);

// Places the window at a rectangle in screen coordinates (a child's SetWindowPos
// takes its parent's client coordinates).
void PlaceAtScreenRect(HWND window, const RECT& screen);
// Moves a minimized child to its small bar, or back to its rectangle.
void PlaceIconicChild(HWND window, WindowRecord& record, bool iconic);
// The parent's client area, which a maximized child fills, in screen coordinates.
RECT MaximizedChildRect(HWND window);
// Moves the children's rectangles along with their parent's, without messages.
void ShiftChildren(HWND parent, int dx, int dy);
// Puts the window under another parent (nullptr: none), hidden: its Qt window
// changes kind, so it goes now and is made again at the next showing.
void Reparent(WindowRecord& window, HWND parent);

// The window's surface, made at the window's size on first use.
WindowSurface& SurfaceOf(WindowRecord& window);
// Shows what was drawn into the surface on the screen.
void SurfaceChanged(WindowRecord& window);

// Applies a position that the window system chose or the user dragged to:
// the record follows and the window gets WM_MOVE.
void WindowMovedBySystem(HWND window, int x, int y);
// The window system shows the window kept above others or not: the record
// follows and, when that changed it, the window gets WM_WINDOWPOSCHANGED with
// the new order, as from SetWindowPos.
void WindowStaysOnTopShown(HWND window, bool onTop);
// Opens the system menu of the top-level window that window is or is in, as
// the menus installed it (SetSystemMenuFromKeyboard).
void OpenSystemMenuFromKeyboard(HWND window);
// A destroyed window is no longer the active one.
void ForgetActivation(HWND window);

}  // namespace platform
