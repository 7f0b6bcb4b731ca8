#pragma once
// The keyboard modifiers and the pointer position of the latest input event,
// as GetKeyState and GetCursorPos report them.

#include <Qt>

class QPoint;

namespace platform {

void NoteModifiers(Qt::KeyboardModifiers modifiers);
// The pointer was at this screen point.
void NotePointer(const QPoint& screen);

}  // namespace platform
