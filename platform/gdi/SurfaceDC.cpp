/*
 * Joins Qt surfaces and regions to the painting layer's handles, checking each handle that comes
 * in before its object is used.
 */
#include "platform/gdi/SurfaceDC.h"

#include "platform/gdi/GdiInternal.h"

using namespace platform::gdi;

namespace platform {

HDC CreateSurfaceDC(QImage& surface) { return NewContext(&surface, false); }

bool ReleaseSurfaceDC(HDC dc) {
    // The liveness test comes first because dc->memory may be read only after it.
    if (!IsLiveDC(dc) || dc->memory) return false;
    DestroyContext(dc);
    return true;
}

HRGN CreateRegionFrom(const QRegion& shape) {
    auto* region = new Region;
    region->region = shape;
    return RegisterObject(region);
}

std::optional<QRegion> RegionShape(HRGN region) {
    Region* source = AsRegion(region);
    if (!source) return std::nullopt;
    return source->region;
}

}  // namespace platform
