#pragma once
// The Qt pointer shape behind a cursor handle. Private to the platform layer.

#include <Qt>

#include "platform/win32/Types.h"

namespace platform {

// The shape a live cursor shows; the arrow for a null or unknown handle.
Qt::CursorShape CursorShapeOf(HCURSOR cursor);

}  // namespace platform
