/*
 * Asks the X server itself which pointer buttons are down, waiting for its reply, and falls back
 * on Qt's own button state when there is no X connection.
 */
#include "platform/window/PointerButtons.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>

namespace platform {

bool PointerButtonsHeld() {
    if (!qGuiApp) return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // Without an X server, only the program's own input tells.
    if (!connection) return QGuiApplication::mouseButtons() != Qt::NoButton;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen) return false;
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
    if (!reply) return false;
    // The mask also carries modifier keys, so only the button bits count: Shift alone leaves the
    // result false.
    constexpr uint16_t kButtons = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 |
                                  XCB_KEY_BUT_MASK_BUTTON_3 | XCB_KEY_BUT_MASK_BUTTON_4 |
                                  XCB_KEY_BUT_MASK_BUTTON_5;
    const bool held = (reply->mask & kButtons) != 0;
    // The caller owns an xcb reply.
    std::free(reply);
    return held;
}

}  // namespace platform
