#pragma once
// The window-sized image that holds everything the window shows: frame,
// caption and client area. The native window only copies it to the screen.
// It has the screen's device pixels: painting works in the window's own
// pixels and comes out sharp under device scaling.

#include <QImage>
#include <QRegion>

#include "platform/win32/Types.h"

namespace platform {

class WindowSurface {
public:
    WindowSurface(int width, int height, double ratio = 1.0);

    QImage& Image() { return image_; }
    // Keeps the image at the window's size and device pixel ratio; a new
    // size or ratio starts blank.
    void Resize(int width, int height, double ratio = 1.0);

private:
    QImage image_;
};

// The image of a live window's surface, made at the window's size on first use.
QImage& WindowImage(HWND window);

}  // namespace platform
