#pragma once
// The painting layer's meeting points with Qt, for the window layer: device
// contexts on a window's surface image, regions and icons to and from their Qt
// counterparts. Internal to the platform layer (includes Qt).

#include <QIcon>
#include <QImage>
#include <QRegion>
#include <optional>

#include "platform/gdi/Objects.h"

namespace platform {

// A device context drawing onto surface, with device coordinates the image's
// pixel coordinates, no clip region and the default objects selected. The
// image must stay alive and keep its size until the context is released.
HDC CreateSurfaceDC(QImage& surface);
// Releases a context made by CreateSurfaceDC; false for any other handle.
bool ReleaseSurfaceDC(HDC dc);

// A new region with that shape (the caller deletes it with DeleteObject).
HRGN CreateRegionFrom(const QRegion& shape);
// The shape of a region; nullopt for a handle that is not a live region
// (such as the value 1 that stands for "the whole window").
std::optional<QRegion> RegionShape(HRGN region);

// A new icon with that picture, or with all the sizes a QIcon has; null for an
// empty picture or icon. The caller releases it with DestroyIcon.
HICON CreateIconFromImage(const QImage& image);
HICON CreateIconFromQIcon(const QIcon& icon);
// The pictures of an icon, for a native window; empty for an invalid handle.
QIcon QIconOf(HICON icon);

}  // namespace platform
