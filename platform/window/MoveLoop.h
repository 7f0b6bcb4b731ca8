#pragma once
// The move loops of a window. Instead of a modal loop, the window follows the
// input that arrives while the move runs: WM_ENTERSIZEMOVE at the start, WM_MOVE
// as the window follows, WM_EXITSIZEMOVE at the end, whoever moves it.

#include "platform/win32/WinUser.h"

namespace platform {

// Who runs a move: a caption drag follows the held button, the system menu's
// Move and Size follow the mouse and the keys until a click or Enter, and the
// window manager's own move (Alt+drag, its keyboard move) is only reported.
enum class MoveKind { Drag, Keyboard, KeyboardSize, WindowManager };

// Starts a move for a press at anchor (screen coordinates): sends
// WM_ENTERSIZEMOVE and gives the window the mouse capture.
void StartMoveLoop(HWND window, POINT anchor);
// The system menu's Move: the window follows the pointer from where it is,
// and the arrow keys, until a click or Enter; Esc puts it back. The window
// takes the mouse and the keyboard meanwhile.
void StartKeyboardMoveLoop(HWND window);
// The system menu's Size: the pointer goes to the middle of the window; the
// first arrow key or mouse movement picks the edge that follows them until a
// click or Enter; Esc puts the window back.
void StartKeyboardSizeLoop(HWND window);
bool MoveLoopRunning(HWND window);
// Whether the running move is the system menu's Move or Size, which take the
// mouse and the keyboard.
bool KeyboardLoopRunning(HWND window);
// Whether the running move is the given kind.
bool MoveLoopIs(HWND window, MoveKind kind);
// Moves the window after the cursor; false when no move that follows the
// mouse runs for the window.
bool FollowMoveLoop(HWND window, POINT cursor);
// A key during a keyboard move: true when the move used it.
bool MoveLoopKey(HWND window, WORD virtualKey);
// Ends a running move: releases the capture and sends WM_EXITSIZEMOVE. False
// when no move runs for the window.
bool EndMoveLoop(HWND window);

// The window system put the window at (x, y). Outside the layer's own moves
// that is the window manager moving it: the first such report starts a move of
// that kind, which lasts until EndMoveLoop. False when the report was no move.
bool WindowManagerMoved(HWND window, int x, int y);

}  // namespace platform
