#pragma once
// The window-sized image that holds everything the window shows: frame,
// caption and client area. The native window only copies it to the screen.

#include <QImage>
#include <QRegion>

namespace platform {

class WindowSurface {
public:
    WindowSurface(int width, int height);

    QImage& Image() { return image_; }
    // Keeps the image at the window's size; a new size starts blank.
    void Resize(int width, int height);

private:
    QImage image_;
};

}  // namespace platform
