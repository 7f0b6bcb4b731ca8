#pragma once
// The records behind the painting handles, and the helpers the painting units
// share. Private to the platform layer.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <functional>
#include <optional>
#include <vector>

#include "platform/gdi/DesignedFace.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Text.h"
#include "platform/win32/Types.h"

enum class GdiKind { Brush, Bitmap, Region, Font };

struct GdiObject {
    explicit GdiObject(GdiKind kind) : kind(kind) {}
    virtual ~GdiObject() = default;

    const GdiKind kind;
    // Stock objects are shared and never deleted.
    bool stock = false;
    // How many device contexts hold the object selected; it cannot be deleted meanwhile.
    int selections = 0;
};

namespace platform::gdi {

struct Brush : GdiObject {
    Brush() : GdiObject(GdiKind::Brush) {}
    QColor color;
    // A hollow brush paints nothing.
    bool hollow = false;
};

struct Bitmap : GdiObject {
    Bitmap() : GdiObject(GdiKind::Bitmap) {}
    QImage image;
};

struct Region : GdiObject {
    Region() : GdiObject(GdiKind::Region) {}
    QRegion region;
};

struct Font : GdiObject {
    Font() : GdiObject(GdiKind::Font) {}
    LOGFONTA logFont;
    // The Qt font: the face itself, or the designed face's scalable stand-in.
    QFont font;
    // Set for the designed face: its metrics at this size.
    std::optional<DesignedSize> designed;
};

}  // namespace platform::gdi

struct DeviceContext {
    // What the context draws on: the window surface it was made for, or the
    // image of the bitmap selected into a memory context.
    QImage* surface = nullptr;
    bool memory = false;
    platform::gdi::Bitmap* bitmap = nullptr;
    platform::gdi::Brush* brush = nullptr;
    platform::gdi::Font* font = nullptr;
    // The clip region in device coordinates; none means the whole surface.
    std::optional<QRegion> clip;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backgroundColor = RGB(255, 255, 255);
    int backgroundMode = OPAQUE;
};

struct IconRecord {
    // The icon's pictures at the sizes it was made with.
    std::vector<QImage> images;
    // Shared icons (the stock ones) live for the whole run.
    bool shared = false;
};

namespace platform::gdi {

// Handle bookkeeping: only handles made here and not yet released are valid,
// so a stale or made-up handle is refused instead of being dereferenced.
HGDIOBJ RegisterObject(GdiObject* object);
bool IsLiveObject(HGDIOBJ object);
void UnregisterObject(HGDIOBJ object);
HDC RegisterDC(DeviceContext* dc);
bool IsLiveDC(HDC dc);
void UnregisterDC(HDC dc);
bool IsLiveIcon(HICON icon);
HICON RegisterIcon(IconRecord* record);
void UnregisterIcon(HICON icon);

// The live object of that kind behind handle, or null.
template <typename T, GdiKind K>
T* As(HGDIOBJ handle) {
    if (!IsLiveObject(handle) || handle->kind != K) return nullptr;
    return static_cast<T*>(handle);
}
inline Brush* AsBrush(HGDIOBJ h) { return As<Brush, GdiKind::Brush>(h); }
inline Region* AsRegion(HGDIOBJ h) { return As<Region, GdiKind::Region>(h); }
inline Font* AsFont(HGDIOBJ h) { return As<Font, GdiKind::Font>(h); }

// A new device context with the default objects selected, drawing on surface.
DeviceContext* NewContext(QImage* surface, bool memory);

// Deselects a context's objects and releases it.
void DestroyContext(HDC dc);

// A device context's drawing surface bounds, in device coordinates.
QRect SurfaceRect(const DeviceContext& dc);

// Runs draw with a painter on dc's surface, clipped to its clip region; false
// (nothing drawn) for an invalid context.
bool PaintOn(HDC dc, const std::function<void(QPainter&)>& draw);

inline QColor ToQColor(COLORREF color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}
inline COLORREF ToColorRef(QRgb rgb) { return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

// The desktop's default font, as the stock system font carries it.
Font* SystemFont();

}  // namespace platform::gdi
