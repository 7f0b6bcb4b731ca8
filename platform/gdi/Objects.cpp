/*
 * Creates, selects and deletes drawing objects and the contexts that hold them. A context's slots
 * are changed through Swap, which keeps a selection count on each object, and DeleteObject refuses
 * an ordinary object while its count is above zero. A memory context draws into the image of its
 * selected bitmap, so its surface pointer has to follow the bitmap slot. PaintOn is where that
 * surface and the context's clip region meet a painter.
 */
#include "platform/gdi/Objects.h"

#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/Regions.h"

namespace platform::gdi {
namespace {

Brush* MakeStockBrush(QColor color, bool hollow) {
    auto* brush = new Brush;
    brush->color = color;
    brush->hollow = hollow;
    // DeleteObject answers TRUE for a stock object without freeing it, so the static pointers to
    // these brushes stay valid.
    brush->stock = true;
    RegisterObject(brush);
    return brush;
}

Bitmap* DefaultBitmap() {
    // Made once and shared by new memory contexts; being stock, it is exempt from SelectObject's
    // rule of one context per bitmap.
    static Bitmap* bitmap = [] {
        auto* made = new Bitmap;
        made->image = QImage(1, 1, QImage::Format_RGB32);
        made->image.fill(Qt::black);
        made->stock = true;
        RegisterObject(made);
        return made;
    }();
    return bitmap;
}

// Puts object in a context's slot, keeping the selection counts that guard
// objects in use against deletion, and returns what the slot held.
template <typename T>
HGDIOBJ Swap(T*& slot, T* object) {
    T* previous = slot;
    // Selecting the object already in the slot takes its count down and up again, say 1, 0, 1, so
    // it ends unchanged.
    if (previous) --previous->selections;
    slot = object;
    if (object) ++object->selections;
    return previous;
}

}  // namespace

void DestroyContext(HDC dc) {
    // Emptying the slots lowers the counts, so that DeleteObject accepts the objects again. They
    // are not freed here; they stay with whoever created them.
    Swap<Brush>(dc->brush, nullptr);
    Swap<Font>(dc->font, nullptr);
    Swap<Bitmap>(dc->bitmap, nullptr);
    UnregisterDC(dc);
    delete dc;
}

QRect SurfaceRect(const DeviceContext& dc) {
    if (!dc.surface) return QRect();
    return QRect(QPoint(0, 0), dc.surface->deviceIndependentSize().toSize());
}

bool PaintOn(HDC dc, const std::function<void(QPainter&)>& draw) {
    // On false, draw has not been called.
    if (!IsLiveDC(dc) || !dc->surface || dc->surface->isNull()) return false;
    QPainter painter(dc->surface);
    if (dc->clip) painter.setClipRegion(*dc->clip);
    draw(painter);
    return true;
}

DeviceContext* NewContext(QImage* surface, bool memory) {
    auto* dc = new DeviceContext;
    dc->surface = surface;
    dc->memory = memory;
    // The bitmap slot is left to the caller: CreateCompatibleDC fills it and points the surface at
    // it.
    RegisterDC(dc);
    Swap(dc->brush, AsBrush(GetStockObject(WHITE_BRUSH)));
    Swap(dc->font, AsFont(GetStockObject(SYSTEM_FONT)));
    return dc;
}

}  // namespace platform::gdi

using namespace platform::gdi;

HGDIOBJ GetStockObject(int index) {
    // The first call makes all six brushes, whatever index it asks for.
    static Brush* white = MakeStockBrush(Qt::white, false);
    static Brush* lightGray = MakeStockBrush(QColor(192, 192, 192), false);
    static Brush* gray = MakeStockBrush(QColor(128, 128, 128), false);
    static Brush* darkGray = MakeStockBrush(QColor(64, 64, 64), false);
    static Brush* black = MakeStockBrush(Qt::black, false);
    static Brush* hollow = MakeStockBrush(QColor(), true);
    switch (index) {
        case WHITE_BRUSH:
            return white;
        case LTGRAY_BRUSH:
            return lightGray;
        case GRAY_BRUSH:
            return gray;
        case DKGRAY_BRUSH:
            return darkGray;
        case BLACK_BRUSH:
            return black;
        case NULL_BRUSH:
            return hollow;
        case SYSTEM_FONT:
        case DEFAULT_GUI_FONT:
            return SystemFont();
        default:
            return nullptr;
    }
}

HDC CreateCompatibleDC(HDC dc) {
    if (dc && !IsLiveDC(dc)) return nullptr;
    DeviceContext* made = NewContext(nullptr, true);
    Swap(made->bitmap, DefaultBitmap());
    made->surface = &made->bitmap->image;
    return made;
}

BOOL DeleteDC(HDC dc) {
    // A context that is not a memory context is refused here and stays alive.
    if (!IsLiveDC(dc) || !dc->memory) return FALSE;
    DestroyContext(dc);
    return TRUE;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    if ((dc && !IsLiveDC(dc)) || width < 0 || height < 0) return nullptr;
    if (width == 0 || height == 0) width = height = 1;
    // As many device pixels as the context's own surface has, so that copies
    // between them keep their sharpness.
    const double ratio = dc && dc->surface ? dc->surface->devicePixelRatio() : 1.0;
    // The image is sized in device pixels: 10 by 20 at a ratio of 2 gives 20 by 40. With the ratio
    // set on it below, SurfaceRect still reports 10 by 20.
    QImage image(QSize(width, height) * ratio, QImage::Format_RGB32);
    if (image.isNull()) return nullptr;
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    auto* bitmap = new Bitmap;
    bitmap->image = std::move(image);
    return RegisterObject(bitmap);
}

HBRUSH CreateSolidBrush(COLORREF color) {
    auto* brush = new Brush;
    brush->color = ToQColor(color);
    return RegisterObject(brush);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    if (!IsLiveDC(dc) || !IsLiveObject(object)) return nullptr;
    switch (object->kind) {
        case GdiKind::Brush:
            return Swap(dc->brush, static_cast<Brush*>(object));
        case GdiKind::Font:
            return Swap(dc->font, static_cast<Font*>(object));
        case GdiKind::Region:
            // The complexity travels as a handle value: SIMPLEREGION comes back as 2, which is no
            // object to select or delete, and ERROR as null.
            return reinterpret_cast<HGDIOBJ>(std::intptr_t{SelectClipRgn(dc, object)});
        case GdiKind::Bitmap: {
            auto* bitmap = static_cast<Bitmap*>(object);
            if (!dc->memory) return nullptr;
            // Must come before the count check, which would refuse this bitmap because it is
            // selected here already.
            if (bitmap == dc->bitmap) return bitmap;
            if (bitmap->selections > 0 && !bitmap->stock) return nullptr;
            HGDIOBJ previous = Swap(dc->bitmap, bitmap);
            // Without this the context would go on drawing into the previous bitmap, which may now
            // be deleted.
            dc->surface = &bitmap->image;
            return previous;
        }
    }
    return nullptr;
}

BOOL DeleteObject(HGDIOBJ object) {
    if (!IsLiveObject(object)) return FALSE;
    if (object->stock) return TRUE;
    if (object->selections > 0) return FALSE;
    UnregisterObject(object);
    delete object;
    return TRUE;
}
