#include "platform/window/ClientCanvas.h"

#include "platform/window/FrameGeometry.h"
#include "platform/window/WindowRecord.h"
#include "platform/window/WindowSurface.h"

namespace platform {

ClientCanvas::ClientCanvas(HWND window) : ClientCanvas(*LiveWindow(window)) {}

ClientCanvas::ClientCanvas(WindowRecord& window) : painter_(&SurfaceOf(window).Image()) {
    const FrameLayout layout =
        LayoutFrame(window.style, window.exStyle, window.rect.right - window.rect.left,
                    window.rect.bottom - window.rect.top);
    painter_.translate(layout.client.left, layout.client.top);
    painter_.setClipRect(0, 0, layout.client.right - layout.client.left,
                         layout.client.bottom - layout.client.top);
}

void ClientCanvas::Within(const RECT& rect, const std::function<void()>& paint) {
    painter_.save();
    painter_.setClipRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                         Qt::IntersectClip);
    painter_.translate(rect.left, rect.top);
    paint();
    painter_.restore();
}

}  // namespace platform
