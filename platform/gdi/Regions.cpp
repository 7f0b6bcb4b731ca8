/*
 * Region arithmetic on QRegion, and the clip region of a context. Handles are resolved through
 * AsRegion or IsLiveDC before use, and a failed lookup ends the call with its error result. A
 * context holds its clip as an optional region of its own: unset means no clipping, while a set
 * but empty one is a clip with nothing in it.
 */
#include "platform/gdi/Regions.h"

#include <algorithm>

#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/SurfaceDC.h"

using namespace platform::gdi;

namespace {

// The right and bottom edges lie outside: 10, 10, 2, 4 becomes left 2, top 4, width 8, height 6,
// covering x from 2 to 9. Equal edges give an empty rectangle.
QRect NormalRect(int left, int top, int right, int bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    return QRect(left, top, right - left, bottom - top);
}

int Complexity(const QRegion& region) {
    // An empty region has no rectangles, so without this test it would count as complex.
    if (region.isEmpty()) return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    return platform::CreateRegionFrom(QRegion(NormalRect(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    if (!rect) return nullptr;
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

// The destination must already exist and may also be one of the sources, as the result is worked
// out before it is assigned. An unknown mode leaves it unchanged.
int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode) {
    Region* target = AsRegion(destination);
    Region* first = AsRegion(source1);
    if (!target || !first) return ERROR;
    if (mode == RGN_COPY) {
        target->region = first->region;
        return Complexity(target->region);
    }
    Region* second = AsRegion(source2);
    if (!second) return ERROR;
    switch (mode) {
        case RGN_AND:
            target->region = first->region.intersected(second->region);
            break;
        case RGN_OR:
            target->region = first->region.united(second->region);
            break;
        case RGN_XOR:
            target->region = first->region.xored(second->region);
            break;
        case RGN_DIFF:
            target->region = first->region.subtracted(second->region);
            break;
        default:
            return ERROR;
    }
    return Complexity(target->region);
}

int OffsetRgn(HRGN region, int dx, int dy) {
    Region* target = AsRegion(region);
    if (!target) return ERROR;
    target->region.translate(dx, dy);
    return Complexity(target->region);
}

int GetRgnBox(HRGN region, RECT* box) {
    Region* source = AsRegion(region);
    if (!source || !box) return ERROR;
    QRect bounds = source->region.boundingRect();
    if (bounds.isEmpty()) {
        *box = RECT{};
    } else {
        *box = RECT{bounds.left(), bounds.top(), bounds.left() + bounds.width(),
                    bounds.top() + bounds.height()};
    }
    return Complexity(source->region);
}

BOOL EqualRgn(HRGN first, HRGN second) {
    Region* a = AsRegion(first);
    Region* b = AsRegion(second);
    return a && b && a->region == b->region ? TRUE : FALSE;
}

BOOL PtInRegion(HRGN region, int x, int y) {
    Region* source = AsRegion(region);
    return source && source->region.contains(QPoint(x, y)) ? TRUE : FALSE;
}

int SelectClipRgn(HDC dc, HRGN region) {
    if (!IsLiveDC(dc)) return ERROR;
    if (!region) {
        dc->clip.reset();
        return SIMPLEREGION;
    }
    Region* source = AsRegion(region);
    if (!source) return ERROR;
    // A copy, so moving or deleting the region later does not affect the context.
    dc->clip = source->region;
    return Complexity(*dc->clip);
}

int OffsetClipRgn(HDC dc, int dx, int dy) {
    if (!IsLiveDC(dc)) return ERROR;
    if (!dc->clip) return SIMPLEREGION;
    dc->clip->translate(dx, dy);
    return Complexity(*dc->clip);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
    if (!IsLiveDC(dc)) return ERROR;
    // With no clip yet, the surface's rectangle is the starting point, since there is no region to
    // subtract from. Excluding all of it leaves an empty clip and NULLREGION, not an unset clip.
    QRegion clip = dc->clip.value_or(QRegion(SurfaceRect(*dc)));
    dc->clip = clip.subtracted(QRegion(NormalRect(left, top, right, bottom)));
    return Complexity(*dc->clip);
}

int GetClipRgn(HDC dc, HRGN region) {
    Region* target = AsRegion(region);
    if (!IsLiveDC(dc) || !target) return -1;
    if (!dc->clip) return 0;
    target->region = *dc->clip;
    return 1;
}
