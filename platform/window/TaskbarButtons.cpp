#include "platform/window/TaskbarButtons.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/window/NativeWindow.h"
#include "platform/window/X11Connection.h"

namespace platform {
namespace {

// The state each native window was last given, kept on the widget so that it
// lives and dies with the window.
constexpr char kSkipsTaskbarProperty[] = "spindoSkipsTaskbar";

bool inTaskbar = true;

bool IsProgramWindow(const QWidget* widget) {
    if (!widget->isWindow()) return false;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

// The states that keep a window out of the lists of running windows: the
// taskbar's, the pager's, and KWin's task switcher's (Alt+Tab), which on
// other desktops follows the taskbar.
constexpr const char* kSkipStates[] = {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                                       "_KDE_NET_WM_STATE_SKIP_SWITCHER"};

// A window about to be mapped: its _NET_WM_STATE property is ours to set, and
// Qt keeps the atoms it finds there when it maps the window.
void SetStateProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t state,
                      const std::vector<xcb_atom_t>& skips, bool set) {
    std::vector<xcb_atom_t> atoms;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, state, XCB_ATOM_ATOM, 0, 1024),
        nullptr);
    if (reply) {
        if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            atoms.assign(values, values + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    std::erase_if(atoms, [&](xcb_atom_t atom) { return std::ranges::count(skips, atom) > 0; });
    if (set) atoms.insert(atoms.end(), skips.begin(), skips.end());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());
}

// A mapped window: the window manager owns the state and takes requests, each
// for one state or two.
void RequestState(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t state,
                  const std::vector<xcb_atom_t>& skips, bool set) {
    for (std::size_t i = 0; i < skips.size(); i += 2) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = state;
        event.data.data32[0] = set ? 1 : 0;  // _NET_WM_STATE_ADD or _REMOVE
        event.data.data32[1] = skips[i];
        event.data.data32[2] = i + 1 < skips.size() ? skips[i + 1] : xcb_atom_t{XCB_ATOM_NONE};
        event.data.data32[3] = 1;  // the request comes from an application
        xcb_send_event(connection, 0, X11Root(connection),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
    }
}

void Apply(QWidget* widget, bool mapped) {
    const bool skip = !inTaskbar;
    widget->setProperty(kSkipsTaskbarProperty, skip);
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;
    const auto window = static_cast<xcb_window_t>(widget->winId());
    const xcb_atom_t state = X11Atom(connection, "_NET_WM_STATE");
    std::vector<xcb_atom_t> skips;
    for (const char* name : kSkipStates) skips.push_back(X11Atom(connection, name));
    if (state == XCB_ATOM_NONE || std::ranges::count(skips, XCB_ATOM_NONE) > 0) return;
    if (mapped)
        RequestState(connection, window, state, skips, skip);
    else
        SetStateProperty(connection, window, state, skips, skip);
    xcb_flush(connection);
}

// Gives every window that is about to be shown the program's taskbar state.
class ShowWatcher : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (IsProgramWindow(widget)) Apply(widget, false);
        }
        return false;
    }
};

void WatchShowing() {
    static QPointer<ShowWatcher> watcher;
    if (watcher || !qApp) return;
    watcher = new ShowWatcher;
    watcher->setParent(qApp);
    qApp->installEventFilter(watcher);
}

}  // namespace

bool ProgramInTaskbar() { return inTaskbar; }

void SetProgramInTaskbar(bool shown) {
    inTaskbar = shown;
    if (!qApp) return;
    WatchShowing();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (IsProgramWindow(widget) && widget->isVisible()) Apply(widget, true);
}

bool WindowSkipsTaskbar(HWND window) {
    const NativeWindow* native = NativeWindowOf(window);
    return native && native->property(kSkipsTaskbarProperty).toBool();
}

}  // namespace platform
