#pragma once
// Where a window is and in what state: its rectangle, its visibility, whether
// it is minimized or maximized and the rectangle it is restored to, and its
// parent. WindowPlace.cpp alone changes it, through the steps below.

#include <optional>

#include "platform/window/WindowLayer.h"

namespace platform {

class WindowPlace {
public:
    explicit WindowPlace(const WindowCreation& creation);

    const RECT& Rect() const { return rect_; }  // screen coordinates, the outer rectangle
    bool Visible() const { return visible_; }
    bool Iconic() const { return iconic_; }
    bool Zoomed() const { return zoomed_; }
    // A child window (an MDI child) lives in its parent's client area; its
    // rectangles stay in screen coordinates and follow the parent's moves.
    HWND Parent() const { return parent_; }
    bool WindowManagerPlaces() const { return windowManagerPlaces_; }
    // The rectangle the window has when neither minimized nor maximized.
    RECT NormalRect() const;
    // The rectangle a minimized child goes back to.
    const RECT& IconicRestoreRect() const { return iconicRestoreRect_; }
    // Where a minimized child goes, in its parent's client coordinates, once set.
    std::optional<POINT> MinPosition() const { return minPosition_; }
    // The style bits the state decides: WS_VISIBLE, WS_MINIMIZE, WS_MAXIMIZE.
    DWORD StateStyle() const;

    void MoveTo(const RECT& rect);
    // Moves every rectangle the window keeps, as its parent moved.
    void Shift(int dx, int dy);
    void SetVisible(bool visible);
    // A child that becomes minimized keeps its rectangle for the restore.
    void SetIconic(bool iconic);
    // A window that becomes maximized keeps its rectangle for the restore.
    void SetZoomed(bool zoomed);
    // A maximized window, or a minimized child, keeps a new normal rectangle
    // for the restore; false for a window in its normal state, which is to
    // be moved there instead.
    bool SetAsideNormalRect(const RECT& normal);
    void SetMinPosition(POINT at);
    void SetParent(HWND parent);
    void SetWindowManagerPlaces(bool places);

private:
    RECT rect_;
    bool visible_;
    bool iconic_ = false;
    bool zoomed_ = false;
    RECT restoreRect_{};        // the rectangle before maximizing
    RECT iconicRestoreRect_{};  // a child's rectangle before it became a small bar
    std::optional<POINT> minPosition_;
    HWND parent_ = nullptr;
    bool windowManagerPlaces_;
};

}  // namespace platform
