#pragma once
// The presses of one window that reach it queued rather than from Qt, and the
// releases that belong to no one. A press that closed a popup menu is queued
// as the window's message, as it is on the platform; Qt delivers its release
// to the closed menu, so the queue posts the release itself once the display's
// button is up, and drops the real one should it reach the window after all.

#include <QPoint>
#include <QTimer>
#include <Qt>

#include "platform/win32/WinUser.h"

namespace platform {

class PressQueue {
public:
    explicit PressQueue(HWND window);

    // Posts a press at a screen point as the window's mouse message, where
    // PeekMessageA finds it, and its release once the button is up.
    void QueuePress(QPoint screen, Qt::MouseButton button);
    // A press (or double click) came from the window system: what was queued
    // or dropped for the press before it is over.
    void PressArrived();
    // The release of the latest press is to be dropped: the press ended a
    // keyboard move.
    void DropNextRelease();
    // A release came from the window system. Returns whether it is to be
    // dropped; either way no release is queued any more.
    bool ReleaseArrived();

private:
    void PostButton(bool down, QPoint screen, Qt::MouseButton button);
    void QueueReleaseOnceLetGo();

    HWND window_;
    bool dropRelease_ = false;
    Qt::MouseButton pendingRelease_ = Qt::NoButton;
    QTimer releaseWatch_;
};

}  // namespace platform
