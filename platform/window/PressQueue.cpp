/*
 * Posts a press as a window message at once, then polls the display until no button is held and
 * posts the matching release. pendingRelease_ names the button still owed a release, while
 * dropRelease_ marks the next real release to be swallowed. A real press or release clears the
 * pending one, which ends the polling.
 */
#include "platform/window/PressQueue.h"

#include <QCursor>
#include <QGuiApplication>
#include <utility>

#include "platform/window/InputState.h"
#include "platform/window/MouseMessages.h"
#include "platform/window/OneShotTimer.h"
#include "platform/window/PointerButtons.h"
#include "platform/window/WindowLayer.h"

namespace platform {
namespace {

// How often the display's buttons are asked for while a release is awaited.
constexpr int kReleaseWatchMs = 15;

}  // namespace

PressQueue::PressQueue(HWND window) : window_(window) {
    SetUpOneShot(releaseWatch_, kReleaseWatchMs, [this] { QueueReleaseOnceLetGo(); });
}

void PressQueue::QueuePress(QPoint screen, Qt::MouseButton button) {
    PostButton(true, screen, button);
    pendingRelease_ = button;
    QueueReleaseOnceLetGo();
}

void PressQueue::PressArrived() {
    dropRelease_ = false;
    pendingRelease_ = Qt::NoButton;
}

void PressQueue::DropNextRelease() { dropRelease_ = true; }

bool PressQueue::ReleaseArrived() {
    pendingRelease_ = Qt::NoButton;
    return std::exchange(dropRelease_, false);
}

void PressQueue::PostButton(bool down, QPoint screen, Qt::MouseButton button) {
    NotePointer(screen);
    DeliverReportingErrors([&] {
        const LRESULT hit = SendMessageA(window_, WM_NCHITTEST, 0, PointParam(screen));
        // A window with the capture gets client messages wherever the pointer is; otherwise a hit
        // outside the client area is posted with its hit code and screen coordinates.
        const bool client = GetCapture() == window_ || hit == HTCLIENT;
        const UINT msg = ButtonMessage(button, client, down ? ButtonEdge::Down : ButtonEdge::Up);
        if (!client) {
            PostMessageA(window_, msg, static_cast<WPARAM>(hit), PointParam(screen));
            return;
        }
        POINT p{screen.x(), screen.y()};
        ScreenToClient(window_, &p);
        const Qt::MouseButtons held = down ? button : Qt::NoButton;
        PostMessageA(window_, msg, MouseKeys(held, QGuiApplication::keyboardModifiers()),
                     MAKELPARAM(p.x, p.y));
    });
}

void PressQueue::QueueReleaseOnceLetGo() {
    // A real press or release may have cleared this while the timer ran.
    if (pendingRelease_ == Qt::NoButton) return;
    if (PointerButtonsHeld()) {
        releaseWatch_.start();
        return;
    }
    // The pending button is cleared before the hit test is sent, so a nested call finds nothing to
    // release.
    PostButton(false, QCursor::pos(), std::exchange(pendingRelease_, Qt::NoButton));
    // Should the real release reach the window after all, it is not delivered twice.
    dropRelease_ = true;
}

}  // namespace platform
