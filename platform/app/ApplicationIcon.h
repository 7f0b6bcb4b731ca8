#pragma once
// The application's own icon, for the platform layer's Qt-facing parts only:
// this header brings in Qt, so no public header may include it.

#include <QIcon>

namespace platform {

// The icon compiled into the program, with a picture for each size it was
// rendered at (16 to 128 pixels); never null once the resource is linked.
QIcon ApplicationIcon();

}  // namespace platform
