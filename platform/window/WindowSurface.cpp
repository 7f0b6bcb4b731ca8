#include "platform/window/WindowSurface.h"

#include <QGuiApplication>
#include <QPalette>

#include "platform/window/NativeWindow.h"
#include "platform/window/WindowRecord.h"

namespace platform {
namespace {

QColor BlankColour() {
    return qGuiApp ? QGuiApplication::palette().color(QPalette::Button) : QColor(212, 208, 200);
}

// The device pixels per window pixel where the window shows: its screen's, or
// before it has a native window, the application's.
double RatioOf(const WindowRecord& window) {
    if (window.native) return window.native->devicePixelRatioF();
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

}  // namespace

WindowSurface::WindowSurface(int width, int height, double ratio) { Resize(width, height, ratio); }

void WindowSurface::Resize(int width, int height, double ratio) {
    const QSize size(std::max(width, 1), std::max(height, 1));
    if (!image_.isNull() && image_.deviceIndependentSize().toSize() == size &&
        image_.devicePixelRatio() == ratio)
        return;
    image_ = QImage(size * ratio, QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio);
    image_.fill(BlankColour());
}

WindowSurface& SurfaceOf(WindowRecord& window) {
    const int width = window.rect.right - window.rect.left;
    const int height = window.rect.bottom - window.rect.top;
    if (!window.surface)
        window.surface = std::make_unique<WindowSurface>(width, height, RatioOf(window));
    else
        window.surface->Resize(width, height, RatioOf(window));
    return *window.surface;
}

void SurfaceChanged(WindowRecord& window) {
    if (window.native) window.native->update();
}

}  // namespace platform
