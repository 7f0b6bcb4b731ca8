/*
 * Holds a window's rectangle and state flags, with the normal rectangles saved for leaving the
 * maximized or minimized state. Setting a state never moves the window: the caller does that
 * afterwards through MoveTo, and reads NormalRect before clearing a state.
 */
#include "WindowPlace.h"

namespace platform {
namespace {

void Offset(RECT& r, int dx, int dy) {
    r = RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

}  // namespace

// Only a window without a native window of its own may be visible from its creation.
WindowPlace::WindowPlace(const WindowCreation& creation)
    : rect_(creation.rect),
      visible_(creation.showsWithoutNativeWindow && creation.visible),
      windowManagerPlaces_(creation.windowManagerPlaces) {}

RECT WindowPlace::NormalRect() const {
    // Maximized wins when both states are set.
    if (zoomed_) return restoreRect_;
    if (iconic_ && parent_) return iconicRestoreRect_;
    return rect_;
}

DWORD WindowPlace::StateStyle() const {
    return (visible_ ? WS_VISIBLE : 0) | (iconic_ ? WS_MINIMIZE : 0) | (zoomed_ ? WS_MAXIMIZE : 0);
}

void WindowPlace::MoveTo(const RECT& rect) { rect_ = rect; }

void WindowPlace::Shift(int dx, int dy) {
    Offset(rect_, dx, dy);
    // The saved rectangles move too, so that a later restore lands at the shifted place.
    Offset(restoreRect_, dx, dy);
    Offset(iconicRestoreRect_, dx, dy);
}

void WindowPlace::SetVisible(bool visible) { visible_ = visible; }

void WindowPlace::SetIconic(bool iconic) {
    iconic_ = iconic;
    // Saves the rectangle before the caller moves the window; a repeated call while minimized
    // would overwrite it with the minimized one.
    if (iconic && parent_) iconicRestoreRect_ = rect_;
}

void WindowPlace::SetZoomed(bool zoomed) {
    zoomed_ = zoomed;
    if (zoomed) restoreRect_ = rect_;
}

bool WindowPlace::SetAsideNormalRect(const RECT& normal) {
    // Tests the states in NormalRect's order; false means nothing was stored and the current
    // rectangle is the normal one.
    if (zoomed_) {
        restoreRect_ = normal;
        return true;
    }
    if (iconic_ && parent_) {
        iconicRestoreRect_ = normal;
        return true;
    }
    return false;
}

void WindowPlace::SetMinPosition(POINT at) { minPosition_ = at; }

void WindowPlace::SetParent(HWND parent) { parent_ = parent; }

void WindowPlace::SetWindowManagerPlaces(bool places) { windowManagerPlaces_ = places; }

}  // namespace platform
