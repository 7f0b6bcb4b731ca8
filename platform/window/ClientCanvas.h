#pragma once
// Painting into a window's client area on its surface: the origin is the
// client area's top-left corner and nothing lands outside the client area.

#include <QPainter>
#include <functional>

#include "platform/win32/Types.h"

namespace platform {

class ClientCanvas {
public:
    // The canvas of a live window.
    explicit ClientCanvas(HWND window);

    QPainter& Painter() { return painter_; }
    // Runs paint with the origin at rect's corner and the clip narrowed to rect
    // (client coordinates), then restores both.
    void Within(const RECT& rect, const std::function<void()>& paint);

private:
    QPainter painter_;
};

}  // namespace platform
