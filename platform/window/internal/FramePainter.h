#pragma once
// Paints the default frame: borders, a plain face-coloured caption bar with
// the window's text, and the caption boxes the style asks for.

#include <QRegion>

struct WindowRecord;

namespace platform {

// Paints the frame into the window's surface, in the active colours or not,
// only inside clip (window coordinates) and never over the client area.
void PaintDefaultFrame(WindowRecord& window, bool active, const QRegion& clip);

}  // namespace platform
