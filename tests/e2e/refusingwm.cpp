// A test-only window manager that, like GNOME Shell, keeps windows out of a
// top bar: a move that a client asks for into the top strip is refused there
// (the window keeps its top), and every answer is the synthetic ConfigureNotify
// that a window manager sends for a request it changed or refused. It reserves
// the strip in _NET_WORKAREA, maps what asks to be mapped and gives it the
// focus. Usage: refusingwm TOP_BAR_HEIGHT

#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct Free {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, Free>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

void SetCardinals(xcb_connection_t* c, xcb_window_t window, const char* name,
                  const uint32_t* values, uint32_t count) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, Atom(c, name), XCB_ATOM_CARDINAL, 32,
                        count, values);
}

// Announces a window manager with the top strip reserved, as the checks of
// the tests (and Qt's work area) read it.
void Announce(xcb_connection_t* c, const xcb_screen_t* screen, uint32_t topBar) {
    const xcb_window_t check = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, check, screen->root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t checkAtom = Atom(c, "_NET_SUPPORTING_WM_CHECK");
    for (xcb_window_t on : {screen->root, check})
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, on, checkAtom, XCB_ATOM_WINDOW, 32, 1,
                            &check);
    const char name[] = "refusingwm";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, check, Atom(c, "_NET_WM_NAME"),
                        Atom(c, "UTF8_STRING"), 8, sizeof name - 1, name);
    const xcb_atom_t supported[] = {Atom(c, "_NET_WORKAREA"), checkAtom};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, screen->root, Atom(c, "_NET_SUPPORTED"),
                        XCB_ATOM_ATOM, 32, 2, supported);
    const uint32_t desktops = 1;
    SetCardinals(c, screen->root, "_NET_NUMBER_OF_DESKTOPS", &desktops, 1);
    const uint32_t area[] = {0, topBar, screen->width_in_pixels, screen->height_in_pixels - topBar};
    SetCardinals(c, screen->root, "_NET_WORKAREA", area, 4);
}

// Tells the client where its window is, as a window manager must when it has
// not carried out a request as asked.
void AnswerWithGeometry(xcb_connection_t* c, xcb_window_t window) {
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    if (!geometry) return;
    xcb_configure_notify_event_t notify{};
    notify.response_type = XCB_CONFIGURE_NOTIFY;
    notify.event = window;
    notify.window = window;
    notify.x = geometry->x;
    notify.y = geometry->y;
    notify.width = geometry->width;
    notify.height = geometry->height;
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&notify));
}

void Configure(xcb_connection_t* c, const xcb_configure_request_event_t& request, int topBar) {
    Reply<xcb_get_geometry_reply_t> now(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, request.window), nullptr));
    if (!now) return;
    uint32_t values[4];
    uint16_t mask = 0;
    int count = 0;
    if (request.value_mask & XCB_CONFIG_WINDOW_X) {
        mask |= XCB_CONFIG_WINDOW_X;
        values[count++] = static_cast<uint32_t>(request.x);
    }
    // Into the top bar a window goes no further than its edge.
    if (request.value_mask & XCB_CONFIG_WINDOW_Y) {
        mask |= XCB_CONFIG_WINDOW_Y;
        const int y = request.y < topBar ? std::max<int>(now->y, topBar) : request.y;
        values[count++] = static_cast<uint32_t>(y);
    }
    if (request.value_mask & XCB_CONFIG_WINDOW_WIDTH) {
        mask |= XCB_CONFIG_WINDOW_WIDTH;
        values[count++] = request.width;
    }
    if (request.value_mask & XCB_CONFIG_WINDOW_HEIGHT) {
        mask |= XCB_CONFIG_WINDOW_HEIGHT;
        values[count++] = request.height;
    }
    if (mask) xcb_configure_window(c, request.window, mask, values);
    AnswerWithGeometry(c, request.window);
}

}  // namespace

int main(int argc, char** argv) {
    const int topBar = argc > 1 ? std::atoi(argv[1]) : 32;
    // A connection refused once is asked again for a few seconds, and a last
    // refusal names the display and xcb's reason, so that a failed start of
    // this window manager says why.
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    for (int attempt = 0; xcb_connection_has_error(c) && attempt < 50; ++attempt) {
        xcb_disconnect(c);
        usleep(100 * 1000);
        c = xcb_connect(nullptr, nullptr);
    }
    if (const int error = xcb_connection_has_error(c)) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "refusingwm: cannot connect to the display \"%s\" (xcb error %d)\n",
                     display ? display : "", error);
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (xcb_request_check(
            c, xcb_change_window_attributes_checked(c, screen->root, XCB_CW_EVENT_MASK, &mask))) {
        std::fprintf(stderr, "refusingwm: another window manager runs\n");
        return 1;
    }
    Announce(c, screen, static_cast<uint32_t>(topBar));
    xcb_flush(c);
    while (Reply<xcb_generic_event_t> event{xcb_wait_for_event(c)}) {
        switch (event->response_type & 0x7f) {
            case XCB_MAP_REQUEST: {
                const auto* map = reinterpret_cast<xcb_map_request_event_t*>(event.get());
                xcb_map_window(c, map->window);
                xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, map->window, XCB_CURRENT_TIME);
                break;
            }
            case XCB_CONFIGURE_REQUEST:
                Configure(c, *reinterpret_cast<xcb_configure_request_event_t*>(event.get()),
                          topBar);
                break;
            default:
                break;
        }
        xcb_flush(c);
    }
    return 0;
}
