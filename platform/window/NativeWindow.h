#pragma once
// The Qt window behind a shown window: a frameless top-level widget covering
// the whole window rectangle. It shows the window's surface and turns Qt's
// input into the window's messages; it decides nothing itself.

#include <QPoint>
#include <QWidget>
#include <optional>

#include "platform/win32/WinUser.h"
#include "platform/window/MouseMessages.h"
#include "platform/window/PlaceRequests.h"
#include "platform/window/PressQueue.h"
#include "platform/window/WindowManagerMove.h"

namespace platform {

class NativeWindow : public QWidget {
    // A class name of its own: Qt asks its accessibility factories for the
    // most derived class first, so the forms' factory describes these windows
    // even though Qt Widgets' factory, which answers for every QWidget, was
    // installed after it (the program installs it before the application).
    Q_OBJECT

public:
    explicit NativeWindow(HWND window);

    HWND Window() const { return window_; }

    // Puts the Qt window where the record says, at the record's size.
    void SyncGeometry();
    // The window system shows the window at a place (Qt's logical pixels):
    // the window manager's answer to the oldest unanswered request when
    // answer is set, else a report of the server's. Once every request is
    // answered the record equals the shown place, whatever the window
    // manager did with the requests; a place that answers none is the window
    // manager's own move.
    void ShownAt(QPoint place, bool answer);
    // The window system shows the window kept above others or not, whoever
    // changed it: the record follows.
    void ShownStaysOnTop(bool onTop);
    // Keeps the Qt window above others or lets it go.
    void SetStaysOnTop(bool onTop);
    // Queues a press at a screen point as the window's mouse message, where
    // PeekMessageA finds it.
    void QueuePress(QPoint screen, Qt::MouseButton button) { presses_.QueuePress(screen, button); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void SendMouseButton(QMouseEvent* event, ButtonEdge edge);
    void SendKey(QKeyEvent* event, bool down);
    void ShowHint(QEvent* event);

    HWND window_;
    // Where the layer asked the window system to put the window lately.
    PlaceRequests placeRequests_;
    // Whether the window system's reports come from X11 rather than from Qt.
    bool shownPlacesFromX11_ = false;
    // The state asked of the window system and not yet shown by it.
    std::optional<bool> staysOnTopAsked_;
    WindowManagerMove windowManagerMove_;
    PressQueue presses_;
};

// The Qt window of a shown window; nullptr before its first showing.
NativeWindow* NativeWindowOf(HWND window);
// The top-level Qt window of a shown window by its native window's id; nullptr
// for none.
NativeWindow* TopLevelNativeWindow(WId id);

// A press that closed a popup menu goes to the window under it, queued as it
// is on the platform, so that the program sees it after the menu returns.
void QueuePressThatClosedAMenu(QPoint screen, Qt::MouseButton button);

}  // namespace platform
