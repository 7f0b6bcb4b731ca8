/*
 * Draws a window's border, caption bar, caption text and boxes into the window's own surface
 * image, in coordinates whose origin is the window's top-left corner. PaintDefaultFrame takes the
 * rectangles from LayoutOf and clips the painter to the frame without the client area. It then
 * runs DrawBorder before DrawCaption, because a wide border fills the whole window rectangle and
 * the caption must land on top. Colours are looked up in the palette at each paint.
 */
#include "FramePainter.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <cstring>

#include "WindowRecord.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/TextFace.h"
#include "platform/window/Screen.h"
#include "platform/window/WindowSurface.h"

namespace platform {
namespace {

// RECT's right and bottom lie one past the last pixel, while QRect's right() and bottom() are the
// last pixel itself. Going through width and height keeps the size: left 10, right 30 gives width
// 20 and right() 29.
QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// Without an application object there is no palette to ask for, so one is built from a fixed grey.
QPalette Palette() {
    return qGuiApp ? QGuiApplication::palette() : QPalette(QColor(212, 208, 200));
}

// One ring of the frame, light on the top and left, dark on the bottom and right.
void DrawRing(QPainter& p, const QRect& r, const QColor& light, const QColor& dark) {
    p.setPen(light);
    // The light lines stop one pixel early, so the top-right and bottom-left corners belong to the
    // dark lines.
    p.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
    p.setPen(dark);
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

void DrawBorder(QPainter& p, const FrameLayout& layout, const QRect& outer, const QPalette& pal) {
    if (layout.border == 0) return;
    if (layout.border == 1) {
        p.setPen(pal.color(QPalette::Shadow));
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size. Shrunk by
        // one, the outline of a 100 by 50 window covers columns 0 to 99 and rows 0 to 49.
        p.drawRect(outer.adjusted(0, 0, -1, -1));
        return;
    }
    p.fillRect(outer, pal.color(QPalette::Button));
    DrawRing(p, outer, pal.color(QPalette::Midlight), pal.color(QPalette::Shadow));
    DrawRing(p, outer.adjusted(1, 1, -1, -1), pal.color(QPalette::Light),
             pal.color(QPalette::Dark));
}

enum class BoxKind { Close, Maximize, Minimize };

void DrawBox(QPainter& p, const RECT& box, BoxKind kind, bool enabled, bool zoomed,
             const QPalette& pal) {
    // An empty rectangle in the layout means that the window has no such box.
    if (IsEmptyRect(box)) return;
    const QRect r = ToQRect(box);
    p.fillRect(r, pal.color(QPalette::Button));
    DrawRing(p, r.adjusted(0, 0, -1, -1), pal.color(QPalette::Light), pal.color(QPalette::Shadow));
    DrawRing(p, r.adjusted(1, 1, -2, -2), pal.color(QPalette::Midlight), pal.color(QPalette::Dark));
    p.setPen(QPen(enabled ? pal.color(QPalette::ButtonText) : pal.color(QPalette::Dark), 1));
    // The glyph keeps clear of both rings: a 16 by 14 box leaves columns 4 to 10 and rows 3 to 9,
    // a 7 by 7 square.
    const QRect glyph = r.adjusted(4, 3, -5, -4);
    switch (kind) {
        case BoxKind::Close:
            p.drawLine(glyph.topLeft(), glyph.bottomRight());
            // The same stroke again, one pixel to the right, makes the diagonal two pixels wide.
            p.drawLine(glyph.topLeft() + QPoint(1, 0), glyph.bottomRight() + QPoint(1, 0));
            p.drawLine(glyph.bottomLeft(), glyph.topRight());
            p.drawLine(glyph.bottomLeft() + QPoint(1, 0), glyph.topRight() + QPoint(1, 0));
            break;
        case BoxKind::Maximize:
            if (zoomed) {
                p.drawRect(glyph.adjusted(2, 0, 0, -3));
                // Two overlapping windows: the fill wipes the part of the rear one that the front
                // one covers, so it must come between the two outlines.
                p.fillRect(glyph.adjusted(0, 3, -3, 0), pal.color(QPalette::Button));
                p.drawRect(glyph.adjusted(0, 3, -3, 0));
            } else {
                p.drawRect(glyph);
                p.drawLine(glyph.left(), glyph.top() + 1, glyph.right(), glyph.top() + 1);
            }
            break;
        case BoxKind::Minimize:
            p.drawLine(glyph.left(), glyph.bottom(), glyph.right() - 2, glyph.bottom());
            p.drawLine(glyph.left(), glyph.bottom() - 1, glyph.right() - 2, glyph.bottom() - 1);
            break;
    }
}

// The platform's caption face, "MS Sans Serif" bold at 8 points: the designed
// face's strikes draw it, so a frame needs nothing of the desktop's fonts.
void DrawCaptionText(QPainter& p, const std::string& text, RECT area) {
    LOGFONTA logFont;
    // A negative height asks for the character height rather than the cell height. At 96 pixels
    // per inch, 8 * 96 / 72 rounds to 11, so the height is -11.
    logFont.lfHeight = -MulDiv(8, Screen().PixelsPerInch(), 72);
    logFont.lfWeight = FW_BOLD;
    std::strcpy(logFont.lfFaceName, "MS Sans Serif");
    const HFONT font = CreateFontIndirectA(&logFont);
    DrawTextOn(&p, TextFace(*gdi::AsFont(font)), QString::fromLatin1(text.c_str()), &area,
               DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    DeleteObject(font);
}

void DrawCaption(QPainter& p, WindowRecord& window, bool active, const FrameLayout& layout,
                 const QPalette& pal) {
    if (layout.captionHeight == 0) return;
    // The bar and the line under it are both face-coloured.
    const QRect bar = ToQRect(layout.caption);
    p.fillRect(bar.adjusted(0, 0, 0, 1), pal.color(QPalette::Button));
    // The text ends two pixels before the minimize box, else before the close box, else before the
    // caption's right edge.
    int textRight = layout.caption.right - 2;
    if (!IsEmptyRect(layout.minimizeBox))
        textRight = layout.minimizeBox.left - 2;
    else if (!IsEmptyRect(layout.closeBox))
        textRight = layout.closeBox.left - 2;
    p.setPen(active ? pal.color(QPalette::WindowText) : pal.color(QPalette::Dark));
    RECT textArea{bar.left() + 2, bar.top(), textRight, bar.top() + bar.height()};
    DrawCaptionText(p, TextOf(window), textArea);
    DrawBox(p, layout.closeBox, BoxKind::Close, true, false, pal);
    DrawBox(p, layout.maximizeBox, BoxKind::Maximize, layout.maximizeEnabled, window.place.Zoomed(),
            pal);
    DrawBox(p, layout.minimizeBox, BoxKind::Minimize, layout.minimizeEnabled, false, pal);
}

}  // namespace

void PaintDefaultFrame(WindowRecord& window, bool active, const QRegion& clip) {
    const RECT& r = window.place.Rect();
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    const FrameLayout layout = LayoutOf(window);
    // Taking the client area out of the clip is what protects its pixels, since DrawBorder may
    // fill the full window rectangle.
    const QRegion frameOnly = clip.intersected(QRect(0, 0, width, height)) - ToQRect(layout.client);
    if (frameOnly.isEmpty()) return;
    QPainter p(&SurfaceOf(window).Image());
    p.setClipRegion(frameOnly);
    const QPalette pal = Palette();
    DrawBorder(p, layout, QRect(0, 0, width, height), pal);
    DrawCaption(p, window, active, layout, pal);
}

}  // namespace platform
