#include "platform/window/ShownPlaces.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QWidget>
#include <cmath>
#include <cstdlib>

#include "platform/window/NativeWindow.h"
#include "platform/window/X11Connection.h"
#include "platform/window/X11EventReader.h"

namespace platform {
namespace {

// X11 speaks in device pixels; the layer in Qt's logical ones.
QPoint Logical(const QWidget& widget, int x, int y) {
    const double ratio = widget.devicePixelRatioF();
    return QPoint(static_cast<int>(std::lround(x / ratio)),
                  static_cast<int>(std::lround(y / ratio)));
}

class ConfigureReader : public QAbstractNativeEventFilter {
public:
    explicit ConfigureReader(xcb_connection_t* connection) : connection_(connection) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY) return false;
        const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        if (configure->event != configure->window) return false;
        NativeWindow* native = TopLevelNativeWindow(configure->window);
        if (!native) return false;
        // The window manager's own events give root coordinates; the server's
        // give the place in the window's parent, which may be a frame.
        const bool answer = event->response_type & 0x80;
        int x = configure->x, y = configure->y;
        if (!answer && !RootPlace(configure->window, &x, &y)) return false;
        const QPoint place = Logical(*native, x, y);
        QMetaObject::invokeMethod(
            native, [native, place, answer] { native->ShownAt(place, answer); },
            Qt::QueuedConnection);
        return false;
    }

private:
    bool RootPlace(xcb_window_t window, int* x, int* y) {
        xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, window, X11Root(connection_), 0, 0),
            nullptr);
        if (!reply) return false;
        *x = reply->dst_x;
        *y = reply->dst_y;
        std::free(reply);
        return true;
    }

    xcb_connection_t* connection_;
};

}  // namespace

bool ReadShownPlacesFromX11() { return ReadX11Events<ConfigureReader>(); }

bool RequestPlaceOnX11(QWidget& window, QPoint place) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window.isWindow() || !window.testAttribute(Qt::WA_WState_Created))
        return false;
    const double ratio = window.devicePixelRatioF();
    const int32_t values[] = {static_cast<int32_t>(std::lround(place.x() * ratio)),
                              static_cast<int32_t>(std::lround(place.y() * ratio))};
    xcb_configure_window(connection, static_cast<xcb_window_t>(window.internalWinId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    // xcb buffers requests, so without the flush the move could wait for later traffic.
    xcb_flush(connection);
    return true;
}

}  // namespace platform
