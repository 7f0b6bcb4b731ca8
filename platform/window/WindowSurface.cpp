/*
 * Keeps each window's image at the right size and decides when its client area is painted.
 * InvalidateRect marks the area and, for a visible window, queues a single timer call;
 * UpdateWindow sends WM_PAINT if the mark is set, then asks the native window to update.
 */
#include "platform/window/WindowSurface.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QTimer>

#include "WindowRecord.h"
#include "platform/window/NativeWindow.h"

namespace platform {

// What the window shows, and whether its client area awaits WM_PAINT.
struct PaintState {
    std::unique_ptr<WindowSurface> surface;  // made on first use
    bool clientInvalid = true;
    bool paintQueued = false;
};

namespace {

QColor BlankColour() {
    return qGuiApp ? QGuiApplication::palette().color(QPalette::Button) : QColor(212, 208, 200);
}

// The device pixels per window pixel where the window shows: its screen's, or
// before it has a native window, the application's.
double RatioOf(WindowRecord& window) {
    if (NativeWindow* native = NativeWindowOf(&window)) return native->devicePixelRatioF();
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

}  // namespace

WindowSurface::WindowSurface(int width, int height, double ratio) { Resize(width, height, ratio); }

void WindowSurface::Resize(int width, int height, double ratio) {
    // At least one pixel each way, because a QImage with an empty size is null and cannot be
    // painted on.
    const QSize size(std::max(width, 1), std::max(height, 1));
    // Compared in window pixels after rounding: width 101 at ratio 1.25 makes 126 device pixels,
    // which read back as 100.8 and round to 101, so the drawing is kept.
    if (!image_.isNull() && image_.deviceIndependentSize().toSize() == size &&
        image_.devicePixelRatio() == ratio)
        return;
    image_ = QImage(size * ratio, QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio);
    image_.fill(BlankColour());
}

WindowSurface& SurfaceOf(WindowRecord& window) {
    const RECT& r = window.place.Rect();
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    std::unique_ptr<WindowSurface>& surface = window.paint.Get().surface;
    if (!surface)
        surface = std::make_unique<WindowSurface>(width, height, RatioOf(window));
    else
        surface->Resize(width, height, RatioOf(window));
    return *surface;
}

// The window must be live, as the lookup's result is dereferenced unchecked.
QImage& WindowImage(HWND window) { return SurfaceOf(*LiveWindow(window)).Image(); }

void SurfaceChanged(WindowRecord& window) {
    if (NativeWindow* native = NativeWindowOf(&window)) native->update();
}

void PaintWholeWindow(HWND window) {
    WindowRecord* record = LiveWindow(window);
    if (!record) return;
    SendMessageA(window, WM_NCPAINT, 1, 0);
    // The frame's handler may have destroyed the window, and the record with it.
    if (!LiveWindow(window)) return;
    // Set so that UpdateWindow paints even a client area that was already valid.
    record->paint.Get().clientInvalid = true;
    UpdateWindow(window);
}

}  // namespace platform

using platform::LiveWindow;

BOOL InvalidateRect(HWND hWnd, const RECT*, BOOL) {
    WindowRecord* record = LiveWindow(hWnd);
    if (!record) return FALSE;
    platform::PaintState& paint = record->paint.Get();
    paint.clientInvalid = true;
    if (!record->place.Visible() || paint.paintQueued || !QCoreApplication::instance()) return TRUE;
    paint.paintQueued = true;
    // Captures the handle and looks it up again, since the window may be gone when the timer
    // fires. The queued flag is cleared before painting, so an invalidation made while painting
    // can queue another.
    QTimer::singleShot(0, QCoreApplication::instance(), [hWnd] {
        if (WindowRecord* r = LiveWindow(hWnd)) {
            r->paint.Get().paintQueued = false;
            platform::DeliverReportingErrors([&] { UpdateWindow(hWnd); });
        }
    });
    return TRUE;
}

BOOL UpdateWindow(HWND hWnd) {
    WindowRecord* record = LiveWindow(hWnd);
    if (!record) return FALSE;
    platform::PaintState& paint = record->paint.Get();
    if (!record->place.Visible() || !paint.clientInvalid) return TRUE;
    // Painting validates the client area, as BeginPaint does.
    paint.clientInvalid = false;
    SendMessageA(hWnd, WM_PAINT, 0, 0);
    if ((record = LiveWindow(hWnd))) platform::SurfaceChanged(*record);
    return TRUE;
}
