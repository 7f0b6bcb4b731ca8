#pragma once
// The mouse messages that Qt's input turns into: their numbers, their key
// flags and their point parameter.

#include <QPoint>
#include <Qt>

#include "platform/win32/WinUser.h"

namespace platform {

enum class ButtonEdge { Down, Up, DoubleClick };

// A point as a message's LParam: x in the low word, y in the high one.
LPARAM PointParam(QPoint p);
// The MK_ flags of the held buttons and modifier keys.
WPARAM MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
// The message for a button's edge, over the client area or the frame.
UINT ButtonMessage(Qt::MouseButton button, bool client, ButtonEdge edge);

}  // namespace platform
