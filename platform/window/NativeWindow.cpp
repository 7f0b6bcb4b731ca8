#include "platform/window/NativeWindow.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWindow>
#include <cstdlib>

#include "WindowRecord.h"
#include "platform/app/FirstFrame.h"
#include "platform/app/StartupTrace.h"
#include "platform/window/CursorShape.h"
#include "platform/window/InputState.h"
#include "platform/window/KeyMap.h"
#include "platform/window/MouseHooks.h"
#include "platform/window/MoveLoop.h"
#include "platform/window/ShownAbove.h"
#include "platform/window/ShownPlaces.h"
#include "platform/window/WindowSurface.h"
#include "platform/window/X11Connection.h"

namespace platform {
namespace {

// The work that waits for the first frame (the taskbar's icon, the media
// controls) starts once the X server has handled the frame's pixels, which
// Qt sends after the paint: a round trip's wait, rather than the icon's
// pixels and the bus's traffic going out while the frame is still on its way.
// Without X (the tests' offscreen windows), at the loop's next turn.
void NoteFirstFrame() {
    static bool noted = false;
    if (noted) return;
    noted = true;
    QMetaObject::invokeMethod(
        qApp,
        [] {
            if (xcb_connection_t* connection = X11Connection())
                std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection),
                                                    nullptr));
            ProgramFirstFrame().Painted();
        },
        Qt::QueuedConnection);
}

QPoint ScreenPoint(const QMouseEvent* event) { return event->globalPosition().toPoint(); }

// The pointer over a client point shows what the window names for it; over the
// frame it is the arrow. A held button keeps the pointer as it was. A window
// that its handlers destroyed (and its Qt window with it) is left alone.
void ShowCursorAt(QWidget& widget, HWND window, bool client, POINT clientPoint) {
    WindowRecord* record = LiveWindow(window);
    if (!record || GetCapture() == window) return;
    const HCURSOR cursor = client && record->cursorAt ? record->cursorAt(clientPoint) : nullptr;
    widget.setCursor(CursorShapeOf(cursor));
}

// A child window's Qt window sits inside its parent's.
QWidget* ParentWidgetOf(HWND window) {
    WindowRecord* record = LiveWindow(window);
    return record ? NativeWindowOf(record->place.Parent()) : nullptr;
}

Qt::WindowFlags FlagsFor(HWND window) {
    return ParentWidgetOf(window) ? Qt::WindowFlags(Qt::Widget)
                                  : (Qt::Window | Qt::FramelessWindowHint);
}

}  // namespace

NativeWindow::NativeWindow(HWND window)
    : QWidget(ParentWidgetOf(window), FlagsFor(window)),
      window_(window),
      windowManagerMove_(window),
      presses_(window) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    shownPlacesFromX11_ = ReadShownPlacesFromX11();
    ReadShownAboveFromX11();
    if (WindowRecord* record = LiveWindow(window)) {
        setWindowTitle(QString::fromLatin1(TextOf(*record).c_str()));
        if (ExStyleOf(*record) & WS_EX_TOPMOST) setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }
}

void NativeWindow::SyncGeometry() {
    WindowRecord* record = LiveWindow(window_);
    if (!record) return;
    const RECT& r = record->place.Rect();
    QRect target(r.left, r.top, r.right - r.left, r.bottom - r.top);
    // A child's Qt window is placed relative to its parent's.
    if (WindowRecord* parent = LiveWindow(record->place.Parent()))
        target.translate(-parent->place.Rect().left, -parent->place.Rect().top);
    // A fixed size keeps the window manager from resizing what the layer owns.
    setFixedSize(target.size());
    if (record->place.WindowManagerPlaces()) return;
    if (!isWindow()) {
        move(target.topLeft());
        return;
    }
    // The window is headed for the latest place asked for, else it is where
    // it was last shown; Qt's own idea of its place may be a refused request.
    POINT latest{x(), y()};
    placeRequests_.Latest(&latest);
    if (latest.x == target.x() && latest.y == target.y()) return;
    placeRequests_.Requested(POINT{target.x(), target.y()}, PlaceRequests::Clock::now());
    // Qt skips a move to where it believes the window is, which after a
    // refused move is not where the window is shown.
    if (pos() != target.topLeft())
        move(target.topLeft());
    else
        RequestPlaceOnX11(*this, target.topLeft());
}

void NativeWindow::SetStaysOnTop(bool onTop) {
    const Qt::WindowFlags flags = windowFlags().setFlag(Qt::WindowStaysOnTopHint, onTop);
    if (flags == windowFlags()) return;
    // Changing the flags of the QWindow itself updates _NET_WM_STATE_ABOVE in
    // place; QWidget::setWindowFlags would unmap and remap the window.
    overrideWindowFlags(flags);
    if (!windowHandle()) return;
    windowHandle()->setFlags(flags);
    staysOnTopAsked_ = onTop;
}

bool NativeWindow::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        ShowHint(event);
        return true;
    }
    return QWidget::event(event);
}

void NativeWindow::ShowHint(QEvent* event) {
    auto* help = static_cast<QHelpEvent*>(event);
    WindowRecord* record = LiveWindow(window_);
    std::string hint;
    if (record && record->hintAt) {
        POINT point{help->globalPos().x(), help->globalPos().y()};
        ScreenToClient(window_, &point);
        hint = record->hintAt(point);
    }
    if (hint.empty()) {
        QToolTip::hideText();
        event->ignore();
        return;
    }
    QToolTip::showText(help->globalPos(), QString::fromLatin1(hint.c_str()), this);
}

void NativeWindow::paintEvent(QPaintEvent* event) {
    WindowRecord* record = LiveWindow(window_);
    if (!record) return;
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, SurfaceOf(*record).Image());
    StartupFramePainted();
    NoteFirstFrame();
}

void NativeWindow::SendMouseButton(QMouseEvent* event, ButtonEdge edge) {
    NoteModifiers(event->modifiers());
    const QPoint screen = ScreenPoint(event);
    NotePointer(screen);
    DeliverReportingErrors([&] {
        // Input on the window shows that the window manager's move is over.
        if (MoveLoopIs(window_, MoveKind::WindowManager)) EndMoveLoop(window_);
        // A release to drop or to queue belongs to the press before this one.
        if (edge != ButtonEdge::Up) presses_.PressArrived();
        // A click ends a keyboard move where the window is; nothing else sees it.
        if (edge != ButtonEdge::Up && KeyboardLoopRunning(window_)) {
            presses_.DropNextRelease();
            EndMoveLoop(window_);
            return;
        }
        if (edge == ButtonEdge::Up && presses_.ReleaseArrived()) return;
        if (edge == ButtonEdge::Up && EndMoveLoop(window_)) return;
        // The second press of a double click started a move that has not
        // moved: the double click takes its place, as it does on the platform.
        if (edge == ButtonEdge::DoubleClick) EndMoveLoop(window_);
        if (MoveLoopRunning(window_)) return;
        const LRESULT hit = SendMessageA(window_, WM_NCHITTEST, 0, PointParam(screen));
        const bool client = GetCapture() == window_ || hit == HTCLIENT;
        const UINT msg = ButtonMessage(event->button(), client, edge);
        if (MouseHooksDrop(msg, POINT{screen.x(), screen.y()}, window_, hit)) return;
        if (client) {
            POINT p{screen.x(), screen.y()};
            ScreenToClient(window_, &p);
            SendMessageA(window_, msg, MouseKeys(event->buttons(), event->modifiers()),
                         MAKELPARAM(p.x, p.y));
        } else {
            SendMessageA(window_, msg, static_cast<WPARAM>(hit), PointParam(screen));
        }
    });
}

NativeWindow* TopLevelNativeWindow(WId id) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* native = dynamic_cast<NativeWindow*>(widget);
        if (native && native->internalWinId() == id) return native;
    }
    return nullptr;
}

void QueuePressThatClosedAMenu(QPoint screen, Qt::MouseButton button) {
    if (auto* native = dynamic_cast<NativeWindow*>(QApplication::widgetAt(screen)))
        native->QueuePress(screen, button);
}

void NativeWindow::mousePressEvent(QMouseEvent* event) { SendMouseButton(event, ButtonEdge::Down); }

void NativeWindow::mouseReleaseEvent(QMouseEvent* event) { SendMouseButton(event, ButtonEdge::Up); }

void NativeWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    SendMouseButton(event, ButtonEdge::DoubleClick);
}

void NativeWindow::mouseMoveEvent(QMouseEvent* event) {
    NoteModifiers(event->modifiers());
    const QPoint screen = ScreenPoint(event);
    NotePointer(screen);
    DeliverReportingErrors([&] {
        // A release that never reached the window (the window system took the
        // pointer meanwhile) still ends the move, with WM_EXITSIZEMOVE.
        if (!(event->buttons() & Qt::LeftButton) && MoveLoopIs(window_, MoveKind::Drag) &&
            EndMoveLoop(window_))
            return;
        if (FollowMoveLoop(window_, POINT{screen.x(), screen.y()})) return;
        const LRESULT hit = SendMessageA(window_, WM_NCHITTEST, 0, PointParam(screen));
        POINT p{screen.x(), screen.y()};
        ScreenToClient(window_, &p);
        const bool client = GetCapture() == window_ || hit == HTCLIENT;
        if (MouseHooksDrop(client ? WM_MOUSEMOVE : WM_NCMOUSEMOVE, POINT{screen.x(), screen.y()},
                           window_, hit))
            return;
        if (client) {
            SendMessageA(window_, WM_MOUSEMOVE, MouseKeys(event->buttons(), event->modifiers()),
                         MAKELPARAM(p.x, p.y));
        } else {
            SendMessageA(window_, WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), PointParam(screen));
        }
        ShowCursorAt(*this, window_, hit == HTCLIENT, p);
    });
}

void NativeWindow::SendKey(QKeyEvent* event, bool down) {
    NoteModifiers(event->modifiers());
    const WORD key = VirtualKeyFor(event->key(), event->modifiers(), event->nativeScanCode());
    const bool alt = event->modifiers().testFlag(Qt::AltModifier);
    // Repeat count 1, the key code as scan code, bit 29 for Alt, bit 30 for a
    // repeat, bit 31 for a release: the layout of the key message LParam.
    LPARAM data = 1 | (static_cast<LPARAM>(event->nativeScanCode() & 0xFF) << 16);
    if (alt) data |= LPARAM(1) << 29;
    if (event->isAutoRepeat() || !down) data |= LPARAM(1) << 30;
    if (!down) data |= LPARAM(1) << 31;
    DeliverReportingErrors([&] {
        if (down && MoveLoopKey(window_, key)) return;
        if (KeyboardLoopRunning(window_)) return;
        if (key != 0) {
            const UINT msg =
                down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
            SendMessageA(window_, msg, key, data);
        }
        if (!down) return;
        // A character typed with Alt held is a system character.
        const QByteArray text = event->text().toLatin1();
        for (char c : text)
            SendMessageA(window_, alt ? WM_SYSCHAR : WM_CHAR, static_cast<unsigned char>(c), data);
    });
}

void NativeWindow::keyPressEvent(QKeyEvent* event) { SendKey(event, true); }

void NativeWindow::keyReleaseEvent(QKeyEvent* event) { SendKey(event, false); }

void NativeWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Only the window system moves top-level windows; children move with them.
    // On X11 the window system's own reports arrive through ShownAt.
    if (!isWindow() || shownPlacesFromX11_) return;
    ShownAt(pos(), true);
}

void NativeWindow::ShownAt(QPoint place, bool answer) {
    const PlaceRequests::Verdict verdict =
        placeRequests_.Shown(POINT{place.x(), place.y()}, answer, PlaceRequests::Clock::now());
    if (!isVisible()) return;
    DeliverReportingErrors([&] {
        switch (verdict) {
            case PlaceRequests::Verdict::Wait:
            case PlaceRequests::Verdict::OwnRepeat:
                break;
            case PlaceRequests::Verdict::Follow:
                WindowMovedBySystem(window_, place.x(), place.y());
                break;
            case PlaceRequests::Verdict::WindowManagerMove:
                windowManagerMove_.MovedTo(place.x(), place.y());
                break;
        }
    });
}

void NativeWindow::ShownStaysOnTop(bool onTop) {
    // Reports from before the window manager took the layer's request show
    // the state that the request changes.
    if (staysOnTopAsked_) {
        if (*staysOnTopAsked_ != onTop) return;
        staysOnTopAsked_.reset();
    }
    // The flags record what the window system shows, so that a later request
    // for the old state is not taken for no change.
    overrideWindowFlags(windowFlags().setFlag(Qt::WindowStaysOnTopHint, onTop));
    DeliverReportingErrors([&] { WindowStaysOnTopShown(window_, onTop); });
}

void NativeWindow::closeEvent(QCloseEvent* event) {
    // The window system asks to close: the window's procedures decide.
    event->ignore();
    DeliverReportingErrors([&] { SendMessageA(window_, WM_SYSCOMMAND, SC_CLOSE, 0); });
}

void NativeWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A child window shares its top-level window's activation and state.
    if (!isWindow()) return;
    if (event->type() == QEvent::ActivationChange) {
        const bool active = isActiveWindow();
        DeliverReportingErrors([&] { WindowActivated(window_, active); });
    } else if (event->type() == QEvent::WindowStateChange) {
        if (WindowRecord* record = LiveWindow(window_))
            record->place.SetIconic(windowState().testFlag(Qt::WindowMinimized));
    }
}

}  // namespace platform
