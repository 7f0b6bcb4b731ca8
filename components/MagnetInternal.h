#pragma once
// What the magnet's two halves share: hooking into the form (Magnet.cpp) and
// the snapping and glue geometry (MagnetSnap.cpp).

#include "components/Magnet.h"

// The link between the magnet's window-procedure stub and OnShow handler and
// the magnet. Once the magnet is gone, magnet is null and whatever still holds
// the stub or the handler is passed through to what the magnet had replaced.
struct TMagnet::Route {
    TMagnet* magnet = nullptr;
    WNDPROC next = nullptr;
    HWND window = nullptr;
    TNotifyEvent oldOnShow;
    // Messages that the stub is delivering right now.
    int depth = 0;
};

// One axis of the form's geometry, so that each pair of twin tests (vertical
// and horizontal) is written once.
struct TMagnet::Axis {
    int (TControl::*position)() const;  // Top or Left
    int (TControl::*extent)() const;    // Height or Width
    void (TControl::*setPosition)(int);
    int TMagnet::*last;  // LastTop or LastLeft
    int TMagnet::*desktopLow;
    int TMagnet::*desktopHigh;
    bool (TMagnetDesktop::*snapLow)() const;
    bool (TMagnetDesktop::*snapHigh)() const;
};

// Takes the mouse capture for a window when no window holds it, marking that
// window as the leader of a glue move, and gives back only what it took.
class LeaderCapture {
public:
    explicit LeaderCapture(HWND window) : window_(window), taken_(GetCapture() == nullptr) {
        if (taken_) SetCapture(window_);
    }
    ~LeaderCapture() {
        if (taken_ && GetCapture() == window_) ReleaseCapture();
    }
    LeaderCapture(const LeaderCapture&) = delete;
    LeaderCapture& operator=(const LeaderCapture&) = delete;

private:
    HWND window_;
    bool taken_;
};
