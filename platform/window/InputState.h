#pragma once
// The keyboard modifiers of the latest input event, as GetKeyState reports them.

#include <Qt>

namespace platform {

void NoteModifiers(Qt::KeyboardModifiers modifiers);

}  // namespace platform
