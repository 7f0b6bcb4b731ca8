#pragma once
// The cursor and the clock that mouse handling reads.

#include "platform/win32/Types.h"

// The cursor's position in screen coordinates, as of the latest mouse input the
// program's windows received or the latest SetCursorPos. FALSE without a point.
BOOL GetCursorPos(POINT* lpPoint);
// Moves the cursor (on a real display the pointer itself).
BOOL SetCursorPos(int X, int Y);
// Milliseconds since the system started, wrapping after about 49 days.
DWORD GetTickCount();
// The longest time in milliseconds between the clicks of a double click.
UINT GetDoubleClickTime();
