#include "platform/window/ShownAbove.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QWidget>
#include <cstdlib>

#include "platform/window/NativeWindow.h"
#include "platform/window/X11Connection.h"
#include "platform/window/X11EventReader.h"

namespace platform {
namespace {

class AboveReader : public QAbstractNativeEventFilter {
public:
    explicit AboveReader(xcb_connection_t* connection)
        : connection_(connection),
          state_(X11Atom(connection, "_NET_WM_STATE")),
          above_(X11Atom(connection, "_NET_WM_STATE_ABOVE")) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || state_ == XCB_ATOM_NONE) return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (property->atom != state_) return false;
        NativeWindow* native = TopLevelNativeWindow(property->window);
        if (!native) return false;
        const bool above = Above(property->window);
        QMetaObject::invokeMethod(
            native, [native, above] { native->ShownStaysOnTop(above); }, Qt::QueuedConnection);
        return false;
    }

private:
    // A deleted or unreadable state holds no ABOVE.
    bool Above(xcb_window_t window) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, state_, XCB_ATOM_ATOM, 0, 64),
            nullptr);
        if (!reply) return false;
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
        bool above = false;
        for (int i = 0; i < count; ++i) above = above || atoms[i] == above_;
        std::free(reply);
        return above;
    }

    xcb_connection_t* connection_;
    xcb_atom_t state_;
    xcb_atom_t above_;
};

}  // namespace

bool ReadShownAboveFromX11() { return ReadX11Events<AboveReader>(); }

}  // namespace platform
