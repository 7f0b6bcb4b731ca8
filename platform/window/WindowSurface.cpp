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

}  // namespace

WindowSurface::WindowSurface(int width, int height) { Resize(width, height); }

void WindowSurface::Resize(int width, int height) {
    if (!image_.isNull() && image_.width() == width && image_.height() == height) return;
    image_ = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    image_.fill(BlankColour());
}

WindowSurface& SurfaceOf(WindowRecord& window) {
    const int width = window.rect.right - window.rect.left;
    const int height = window.rect.bottom - window.rect.top;
    if (!window.surface)
        window.surface = std::make_unique<WindowSurface>(width, height);
    else
        window.surface->Resize(width, height);
    return *window.surface;
}

void SurfaceChanged(WindowRecord& window) {
    if (window.native) window.native->update();
}

}  // namespace platform
