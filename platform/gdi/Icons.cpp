/*
 * Keeps each icon as a record of one or more pictures and picks or scales one of them when an icon
 * is copied or drawn. New icons pass through MakeIcon, which registers the record so that later
 * calls can check the handle before using it. CopyImage and DrawIconEx settle the wanted size in
 * the same way and leave the choice of picture to PictureAt. DestroyIcon ends a record's life,
 * except for the shared stock icon.
 */
#include "platform/gdi/Icons.h"

#include <QPixmap>
#include <algorithm>

#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/SurfaceDC.h"

using namespace platform::gdi;

namespace {

constexpr int kDefaultIconSize = 32;

// A plain application window: a dark frame, a navy title bar and a white body
// with two lines of "content".
QImage DrawApplicationIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Measures scale in sixteenths of the size. At 32 the unit is 2, the window is 28 by 24 at (2,
    // 4), and the content lines start at x 7 with widths 18 and 12.
    int unit = std::max(1, size / 16);
    QRect window(unit, 2 * unit, size - 2 * unit, size - 4 * unit);
    painter.fillRect(window, Qt::black);
    QRect inside = window.adjusted(1, 1, -1, -1);
    painter.fillRect(inside, Qt::white);
    painter.fillRect(QRect(inside.topLeft(), QSize(inside.width(), 3 * unit)), QColor(0, 0, 128));
    int lineLeft = inside.left() + 2 * unit;
    int lineWidth = inside.width() - 4 * unit;
    for (int row = 0; row < 2; ++row) {
        int y = inside.top() + (5 + 3 * row) * unit;
        painter.fillRect(QRect(lineLeft, y, lineWidth - row * 3 * unit, unit),
                         QColor(128, 128, 128));
    }
    return image;
}

// The first picture sets an icon's own size, so the order of images matters.
QSize OwnSize(const IconRecord& icon) {
    return icon.images.empty() ? QSize(kDefaultIconSize, kDefaultIconSize)
                               : icon.images.front().size();
}

// The smallest picture at least as large as wanted, else the largest, scaled
// to exactly that size.
QImage PictureAt(const IconRecord& icon, QSize wanted) {
    auto covers = [&](const QImage& image) {
        return image.width() >= wanted.width() && image.height() >= wanted.height();
    };
    const QImage* best = nullptr;
    for (const QImage& image : icon.images) {
        // A covering picture beats one that doesn't cover; between two of a kind, the smaller area
        // wins if both cover, otherwise the larger. With pictures of 32 and 16, a wanted 16 takes
        // the 16, 24 shrinks the 32 and 48 enlarges the 32.
        if (!best || covers(image) != covers(*best)) {
            if (!best || covers(image)) best = &image;
            continue;
        }
        bool smaller = image.width() * image.height() < best->width() * best->height();
        if (covers(image) == smaller) best = &image;
    }
    if (!best) return QImage();
    if (best->size() == wanted) return *best;
    return best->scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The record belongs to its handle and lives until DestroyIcon deletes it.
HICON MakeIcon(std::vector<QImage> images) {
    auto* record = new IconRecord;
    record->images = std::move(images);
    return RegisterIcon(record);
}

}  // namespace

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
    // The name is a number in pointer form, so it is compared as a pointer and never read as text.
    if (instance || name != IDI_APPLICATION) return nullptr;
    static HICON stock = [] {
        HICON icon = MakeIcon({DrawApplicationIcon(32), DrawApplicationIcon(16)});
        icon->shared = true;
        return icon;
    }();
    return stock;
}

HICON CopyImage(HICON icon, UINT type, int cx, int cy, UINT flags) {
    if (type != IMAGE_ICON || !IsLiveIcon(icon) || cx < 0 || cy < 0) return nullptr;
    QSize own =
        (flags & LR_DEFAULTSIZE) ? QSize(kDefaultIconSize, kDefaultIconSize) : OwnSize(*icon);
    // Each zero side is replaced on its own: 48 by 0 on the stock icon gives 48 by 32.
    QSize wanted(cx ? cx : own.width(), cy ? cy : own.height());
    QImage picture = PictureAt(*icon, wanted);
    if (picture.isNull()) return nullptr;
    HICON copy = MakeIcon({picture});
    // The original goes only once the copy exists, so a failed copy leaves it intact. A shared
    // original is refused by DestroyIcon and survives, and the copy is still returned.
    if (flags & LR_COPYDELETEORG) DestroyIcon(icon);
    return copy;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH brush, UINT flags) {
    if (!IsLiveDC(dc) || !IsLiveIcon(icon) || !(flags & DI_IMAGE)) return FALSE;
    QSize own =
        (flags & DI_DEFAULTSIZE) ? QSize(kDefaultIconSize, kDefaultIconSize) : OwnSize(*icon);
    QSize size(cx ? cx : own.width(), cy ? cy : own.height());
    QImage picture = PictureAt(*icon, size);
    if (picture.isNull()) return FALSE;
    // Null for a missing brush or a handle of another kind, in which case no background is
    // painted.
    const Brush* background = AsBrush(brush);
    return PaintOn(dc, [&](QPainter& painter) {
        if (background && !background->hollow) {
            painter.fillRect(QRect(QPoint(x, y), size), background->color);
        }
        // Without the mask bit the picture loses its alpha and replaces what is there, including
        // the background just filled.
        if ((flags & DI_NORMAL) != DI_NORMAL) {
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            picture = picture.convertToFormat(QImage::Format_RGB32);
        }
        painter.drawImage(QPoint(x, y), picture);
    });
}

BOOL DestroyIcon(HICON icon) {
    // The live check must come first, since shared is read through the handle.
    if (!IsLiveIcon(icon) || icon->shared) return FALSE;
    UnregisterIcon(icon);
    delete icon;
    return TRUE;
}

namespace platform {

HICON CreateIconFromImage(const QImage& image) {
    if (image.isNull()) return nullptr;
    return MakeIcon({image.convertToFormat(QImage::Format_ARGB32_Premultiplied)});
}

// Takes one picture for each size the QIcon lists, in its order; an icon that lists none gives
// null.
HICON CreateIconFromQIcon(const QIcon& icon) {
    std::vector<QImage> images;
    const QList<QSize> sizes = icon.availableSizes();
    for (const QSize& size : sizes) {
        images.push_back(
            icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    if (images.empty()) return nullptr;
    return MakeIcon(std::move(images));
}

// The result holds its own pixmaps, so it stays usable after the icon is destroyed; an invalid
// handle gives an empty QIcon.
QIcon QIconOf(HICON icon) {
    QIcon result;
    if (!IsLiveIcon(icon)) return result;
    for (const QImage& image : icon->images) result.addPixmap(QPixmap::fromImage(image));
    return result;
}

}  // namespace platform
