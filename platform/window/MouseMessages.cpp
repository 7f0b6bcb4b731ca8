#include "platform/window/MouseMessages.h"

namespace platform {

LPARAM PointParam(QPoint p) { return MAKELPARAM(p.x(), p.y()); }

WPARAM MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    WPARAM keys = 0;
    if (buttons & Qt::LeftButton) keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton) keys |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) keys |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) keys |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) keys |= MK_CONTROL;
    return keys;
}

// The left, right and middle triples follow the same order (down, up, double
// click) in both the client and the frame ranges.
UINT ButtonMessage(Qt::MouseButton button, bool client, ButtonEdge edge) {
    const UINT base = client ? WM_LBUTTONDOWN : WM_NCLBUTTONDOWN;
    const UINT offset = button == Qt::RightButton ? 3 : button == Qt::MiddleButton ? 6 : 0;
    return base + offset + static_cast<UINT>(edge);
}

}  // namespace platform
