#include "platform/gdi/Blit.h"

#include "platform/gdi/GdiInternal.h"

using namespace platform::gdi;

namespace {

QRect DevicePixels(const QRect& area, double ratio) {
    return QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio).toRect();
}

QRect BlitRect(int x, int y, int width, int height) {
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    return QRect(x, y, width, height);
}

}  // namespace

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    if (!IsLiveDC(dc)) return FALSE;
    if (rop != PATCOPY && rop != PATINVERT && rop != DSTINVERT && rop != BLACKNESS &&
        rop != WHITENESS)
        return FALSE;
    const Brush* brush = dc->brush;
    bool usesBrush = rop == PATCOPY || rop == PATINVERT;
    if (usesBrush && (!brush || brush->hollow)) return TRUE;
    QRect area = BlitRect(x, y, width, height);
    return PaintOn(dc, [&](QPainter& painter) {
        switch (rop) {
            case PATCOPY:
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                painter.fillRect(area, brush->color);
                break;
            case PATINVERT:
                painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
                painter.fillRect(area, brush->color);
                break;
            case DSTINVERT:
                painter.setCompositionMode(QPainter::RasterOp_NotDestination);
                painter.fillRect(area, Qt::black);
                break;
            case BLACKNESS:
                painter.fillRect(area, Qt::black);
                break;
            case WHITENESS:
                painter.fillRect(area, Qt::white);
                break;
        }
    });
}

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
            int sourceY, DWORD rop) {
    if (rop != SRCCOPY || !IsLiveDC(source) || !source->surface) return FALSE;
    QRect wanted(sourceX, sourceY, width, height);
    QRect available = wanted.intersected(SurfaceRect(*source));
    // A copy first, as source and destination may be the same surface.
    const double ratio = source->surface->devicePixelRatio();
    QImage pixels = source->surface->copy(DevicePixels(available, ratio));
    pixels.setDevicePixelRatio(ratio);
    QPoint target(x + available.left() - wanted.left(), y + available.top() - wanted.top());
    return PaintOn(destination, [&](QPainter& painter) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(target, pixels);
    });
}

COLORREF GetPixel(HDC dc, int x, int y) {
    if (!IsLiveDC(dc) || !dc->surface) return CLR_INVALID;
    QPoint point(x, y);
    if (!SurfaceRect(*dc).contains(point)) return CLR_INVALID;
    if (dc->clip && !dc->clip->contains(point)) return CLR_INVALID;
    // The device pixel at the point's top-left corner.
    const double ratio = dc->surface->devicePixelRatio();
    return ToColorRef(dc->surface->pixel(DevicePixels(QRect(point, QSize(1, 1)), ratio).topLeft()));
}
