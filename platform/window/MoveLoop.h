#pragma once
// The move loop of a caption drag. Instead of a modal loop, the window follows
// the mouse events that arrive while the left button stays down: WM_ENTERSIZEMOVE
// at the start, WM_MOVE as the window follows, WM_EXITSIZEMOVE on release.

#include "platform/win32/WinUser.h"

namespace platform {

// Starts a move for a press at anchor (screen coordinates): sends
// WM_ENTERSIZEMOVE and gives the window the mouse capture.
void StartMoveLoop(HWND window, POINT anchor);
bool MoveLoopRunning(HWND window);
// Moves the window after the cursor; false when no move runs for the window.
bool FollowMoveLoop(HWND window, POINT cursor);
// Ends a running move: releases the capture and sends WM_EXITSIZEMOVE. False
// when no move runs for the window.
bool EndMoveLoop(HWND window);

}  // namespace platform
