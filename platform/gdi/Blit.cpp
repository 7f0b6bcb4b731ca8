#include "platform/gdi/Blit.h"

#include <algorithm>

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

// Fills area with an opaque colour by writing the surface's pixels, which
// gives what a painter would, without one: the caption's gradient is dozens of
// fills per paint, and a painter for each costs far more than its pixels.
// False, with nothing done, where a painter is needed: a surface scaled by a
// fraction, or of a format other than 32-bit RGB.
bool FillPixels(DeviceContext& dc, const QRect& area, QColor color) {
    QImage& surface = *dc.surface;
    const double ratio = surface.devicePixelRatio();
    const int scale = static_cast<int>(ratio);
    if (scale < 1 || scale != ratio) return false;
    if (surface.format() != QImage::Format_RGB32 && surface.format() != QImage::Format_ARGB32 &&
        surface.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    const QRect inSurface = area.intersected(SurfaceRect(dc));
    const QRgb pixel = color.rgba();
    uchar* const bits = surface.bits();
    const qsizetype stride = surface.bytesPerLine();
    auto fill = [&](const QRect& part) {
        const QRect device(part.topLeft() * scale, part.size() * scale);
        for (int y = device.top(); y <= device.bottom(); ++y)
            std::fill_n(reinterpret_cast<QRgb*>(bits + y * stride) + device.left(), device.width(),
                        pixel);
    };
    // A clip region's rectangles never overlap.
    if (!dc.clip) {
        fill(inSurface);
    } else {
        for (const QRect& part : *dc.clip) fill(part.intersected(inSurface));
    }
    return true;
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
    if (rop == PATCOPY && dc->surface && !dc->surface->isNull() &&
        FillPixels(*dc, area, brush->color))
        return TRUE;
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
    const double ratio = source->surface->devicePixelRatio();
    const QRect devicePixels = DevicePixels(available, ratio);
    QPoint target(x + available.left() - wanted.left(), y + available.top() - wanted.top());
    if (IsLiveDC(destination) && destination->surface == source->surface) {
        // Within one surface the pixels are copied out first, as the areas may overlap.
        QImage pixels = source->surface->copy(devicePixels);
        pixels.setDevicePixelRatio(ratio);
        return PaintOn(destination, [&](QPainter& painter) {
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(target, pixels);
        });
    }
    return PaintOn(destination, [&](QPainter& painter) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(target, *source->surface, QRectF(devicePixels));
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
