/*
 * Paints a caption button as two nested bevel rings, a face-coloured area and a glyph centred in
 * it. DrawFrameControl checks its arguments, works out the geometry and paints within one PaintOn
 * call, so the context's clip region holds throughout. DrawGlyph picks the shape and runs twice
 * for an inactive button, once per colour.
 */
#include "platform/gdi/FrameControl.h"

#include <algorithm>

#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/SysColors.h"

using namespace platform::gdi;

namespace {

QColor SysColor(int index) { return ToQColor(GetSysColor(index)); }

// One bevel ring just inside box: top and left in one colour, bottom and right
// in the other.
void Bevel(QPainter& painter, const QRect& box, QColor topLeft, QColor bottomRight) {
    // The top and left strips stop one pixel short, so the top-right and bottom-left corners take
    // the bottomRight colour.
    painter.fillRect(QRect(box.left(), box.top(), box.width() - 1, 1), topLeft);
    painter.fillRect(QRect(box.left(), box.top(), 1, box.height() - 1), topLeft);
    painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), bottomRight);
    painter.fillRect(QRect(box.right(), box.top(), 1, box.height()), bottomRight);
}

// A window outline with the thick top edge of a title bar.
void WindowOutline(QPainter& painter, const QRect& frame, QColor color, QColor face) {
    painter.fillRect(frame, color);
    QRect inside(frame.left() + 1, frame.top() + 2, frame.width() - 2, frame.height() - 3);
    if (!inside.isEmpty()) painter.fillRect(inside, face);
}

// Each row adds a two-pixel run to both diagonals, so the strokes reach one column past glyph: a
// side of 7 gives a cross 8 wide and 7 high.
void CloseGlyph(QPainter& painter, const QRect& glyph, QColor color) {
    int side = glyph.height();
    for (int i = 0; i < side; ++i) {
        painter.fillRect(QRect(glyph.left() + i, glyph.top() + i, 2, 1), color);
        painter.fillRect(QRect(glyph.left() + side - 1 - i, glyph.top() + i, 2, 1), color);
    }
}

void HelpGlyph(QPainter& painter, const QRect& glyph, QColor color) {
    // A copy, so the changes below leave the shared system font alone.
    QFont font = SystemFont()->font;
    font.setBold(true);
    font.setPixelSize(glyph.height() + 3);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(glyph.adjusted(-2, -2, 2, 2), Qt::AlignCenter, QStringLiteral("?"));
}

bool DrawGlyph(QPainter& painter, UINT glyphKind, const QRect& glyph, QColor color, QColor face) {
    int side = glyph.height();
    int part = std::max(3, side - 2);
    switch (glyphKind) {
        case DFCS_CAPTIONCLOSE:
            CloseGlyph(painter, glyph, color);
            return true;
        case DFCS_CAPTIONMIN:
            painter.fillRect(QRect(glyph.left(), glyph.bottom() - 1, side - 1, 2), color);
            return true;
        case DFCS_CAPTIONMAX:
            WindowOutline(painter, glyph, color, face);
            return true;
        case DFCS_CAPTIONRESTORE:
            // The rear window goes first, because the front one's face fill must hide the overlap.
            // With a side of 9, part is 7 and the two sit 2 pixels apart each way.
            WindowOutline(painter, QRect(glyph.right() - part + 1, glyph.top(), part, part), color,
                          face);
            WindowOutline(painter, QRect(glyph.left(), glyph.bottom() - part + 1, part, part),
                          color, face);
            return true;
        case DFCS_CAPTIONHELP:
            HelpGlyph(painter, glyph, color);
            return true;
        default:
            return false;
    }
}

}  // namespace

BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state) {
    UINT glyphKind = state & 0xFF;
    if (!IsLiveDC(dc) || !rect || type != DFC_CAPTION || glyphKind > DFCS_CAPTIONHELP) return FALSE;
    QRect box(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    // The bevels take 2 pixels from each side; a smaller box has no room for them and counts as
    // success with nothing drawn.
    if (box.width() < 4 || box.height() < 4) return TRUE;
    bool pushed = state & DFCS_PUSHED;
    QColor face = SysColor(COLOR_BTNFACE);
    PaintOn(dc, [&](QPainter& painter) {
        QRect inner = box.adjusted(1, 1, -1, -1);
        if (pushed) {
            Bevel(painter, box, SysColor(COLOR_BTNSHADOW), SysColor(COLOR_BTNHIGHLIGHT));
            Bevel(painter, inner, SysColor(COLOR_3DDKSHADOW), SysColor(COLOR_3DLIGHT));
        } else {
            Bevel(painter, box, SysColor(COLOR_3DLIGHT), SysColor(COLOR_3DDKSHADOW));
            Bevel(painter, inner, SysColor(COLOR_BTNHIGHLIGHT), SysColor(COLOR_BTNSHADOW));
        }
        QRect area = inner.adjusted(1, 1, -1, -1);
        painter.fillRect(area, face);
        // A 16 by 14 box leaves an area of 12 by 10, so side is 7 and the glyph starts 2 pixels
        // right of and 1 below the area's corner.
        int side = std::max(2, std::min(area.width(), area.height()) - 3);
        QRect glyph(area.left() + (area.width() - side) / 2,
                    area.top() + (area.height() - side) / 2, side, side);
        if (pushed) glyph.translate(1, 1);
        // Intersecting keeps the context's own clip region in force and stops glyph parts that
        // overrun the area from painting over the bevel.
        painter.setClipRect(area, Qt::IntersectClip);
        if (state & DFCS_INACTIVE) {
            // The highlight copy must go first, so that the shadow-coloured glyph covers it except
            // along its lower right edges.
            DrawGlyph(painter, glyphKind, glyph.translated(1, 1), SysColor(COLOR_BTNHIGHLIGHT),
                      face);
            DrawGlyph(painter, glyphKind, glyph, SysColor(COLOR_BTNSHADOW), face);
        } else {
            DrawGlyph(painter, glyphKind, glyph, SysColor(COLOR_BTNTEXT), face);
        }
    });
    return TRUE;
}
