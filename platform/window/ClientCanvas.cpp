/*
 * Sets up a painter on the window's image so that callers draw in client coordinates, and nests
 * narrower areas by saving and restoring the painter's state.
 */
#include "platform/window/ClientCanvas.h"

#include "WindowRecord.h"
#include "platform/window/WindowSurface.h"

namespace platform {

ClientCanvas::ClientCanvas(HWND window) : painter_(&WindowImage(window)) {
    const FrameLayout layout = LayoutOf(*LiveWindow(window));
    painter_.translate(layout.client.left, layout.client.top);
    painter_.setClipRect(0, 0, layout.client.right - layout.client.left,
                         layout.client.bottom - layout.client.top);
}

void ClientCanvas::Within(const RECT& rect, const std::function<void()>& paint) {
    painter_.save();
    // The clip comes before the translation because rect is still measured from the outer origin.
    painter_.setClipRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                         Qt::IntersectClip);
    painter_.translate(rect.left, rect.top);
    paint();
    painter_.restore();
}

}  // namespace platform
