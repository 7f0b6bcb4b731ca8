// Device contexts over a window's surface, from the painting layer.

#include "WindowRecord.h"
#include "platform/gdi/SurfaceDC.h"
#include "platform/window/WindowSurface.h"

HDC GetWindowDC(HWND hWnd) {
    WindowRecord* window = platform::LiveWindow(hWnd);
    if (!window) return nullptr;
    return platform::CreateSurfaceDC(platform::SurfaceOf(*window).Image());
}

int ReleaseDC(HWND hWnd, HDC hDC) {
    if (!platform::ReleaseSurfaceDC(hDC)) return 0;
    // What was drawn reaches the screen without a paint event of the program's own.
    if (WindowRecord* window = platform::LiveWindow(hWnd)) platform::SurfaceChanged(*window);
    return 1;
}
