/*
 * Lays text out in a rectangle and paints or measures it. DrawTextA decodes the bytes, picks the
 * font and colours and hands over to DrawTextOn, which splits the text into lines, breaks them at
 * words, and then either reports the extent or shortens, aligns and draws each line. Prefix marks
 * are stripped before anything is measured, so they take up no width. The mnemonic's index travels
 * with its line and has to be adjusted wherever a line is cut.
 */
#include "platform/gdi/Text.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/gdi/Blit.h"
#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/TextFace.h"

using namespace platform::gdi;
using platform::TextFace;

namespace {

const QString kEllipsis = QStringLiteral("...");

struct TextLine {
    QString text;
    // Index of the underlined mnemonic character, -1 for none.
    int mnemonic = -1;
};

// Turns "A&&B&C" into "A&BC" with mnemonic 3. When several characters are marked the last one
// wins, and a lone "&" at the very end is dropped.
TextLine StripPrefixes(const QString& raw, UINT format) {
    TextLine line;
    if (format & DT_NOPREFIX) {
        line.text = raw;
        return line;
    }
    for (int i = 0; i < raw.size(); ++i) {
        if (raw[i] == u'&' && i + 1 < raw.size()) {
            ++i;
            // The index is taken before the character is appended, so it counts in the stripped
            // text and not in raw.
            if (raw[i] != u'&' && !(format & DT_HIDEPREFIX)) line.mnemonic = int(line.text.size());
        } else if (raw[i] == u'&') {
            continue;
        }
        line.text += raw[i];
    }
    return line;
}

std::vector<TextLine> SplitLines(const QString& text, UINT format) {
    QStringList pieces;
    if (format & DT_SINGLELINE) {
        pieces << text;
    } else {
        QString unified = text;
        // "\r\n" has to go first: replacing "\r" before it would turn one line break into two and
        // add an empty line.
        unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        pieces = unified.split(u'\n');
    }
    std::vector<TextLine> lines;
    for (const QString& piece : pieces) lines.push_back(StripPrefixes(piece, format));
    return lines;
}

// Cuts the line to the longest start that still fits with "..." behind it.
void EndWithEllipsis(TextLine& line, const TextFace& face, int width) {
    // A line that fits keeps its text unchanged; the search below is only for lines that must lose
    // characters.
    if (face.Width(line.text) <= width) return;
    int low = 0;
    int high = int(line.text.size());
    while (low < high) {
        // Rounds up so that the search ends: with low 3 and high 4, rounding down would try 3
        // again and again. If not even one character fits, low stays 0 and the line becomes just
        // "...".
        int middle = (low + high + 1) / 2;
        if (face.Width(line.text.left(middle) + kEllipsis) <= width) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    line.text = line.text.left(low) + kEllipsis;
    // A mnemonic in the part cut off would otherwise underline one of the dots or point past the
    // end.
    if (line.mnemonic >= low) line.mnemonic = -1;
}

// Text wider than rect sticks out on both sides when centred: 120 pixels in a rect from 0 to 100
// start at -10.
int AlignedX(const RECT& rect, int textWidth, UINT format) {
    if (format & DT_CENTER) return rect.left + (rect.right - rect.left - textWidth) / 2;
    if (format & DT_RIGHT) return rect.right - textWidth;
    return rect.left;
}

int FirstLineY(const RECT& rect, int textHeight, UINT format) {
    if (!(format & DT_SINGLELINE)) return rect.top;
    if (format & DT_VCENTER) return rect.top + (rect.bottom - rect.top - textHeight) / 2;
    if (format & DT_BOTTOM) return rect.bottom - textHeight;
    return rect.top;
}

void DrawLine(QPainter& painter, const TextFace& face, const TextLine& line, QPoint topLeft,
              std::optional<QColor> background) {
    // The fill comes before the characters, which it would otherwise cover, and spans the line's
    // own width, not the whole rect.
    if (background) {
        painter.fillRect(QRect(topLeft, QSize(face.Width(line.text), face.Height())), *background);
    }
    const int baseline = topLeft.y() + face.Ascent();
    face.Draw(painter, QPointF(topLeft.x(), baseline), line.text);
    if (line.mnemonic >= 0) {
        // The underline starts where the text before the mnemonic ends, so it follows the face's
        // real character widths.
        const int start = topLeft.x() + face.Width(line.text.left(line.mnemonic));
        const int length = face.Width(line.text.mid(line.mnemonic, 1));
        painter.fillRect(QRect(start, baseline + 1, length, 1), painter.pen().color());
    }
}

// Breaks each line where a word would cross width; a word wider than width
// stands on a line of its own.
std::vector<TextLine> BreakAtWords(const std::vector<TextLine>& lines, const TextFace& face,
                                   int width) {
    std::vector<TextLine> broken;
    for (const TextLine& line : lines) {
        int start = 0;
        while (true) {
            int end = int(line.text.size());
            if (face.Width(line.text.mid(start)) > width) {
                // Steps back from the last space to earlier ones until the part before it fits.
                int space = int(line.text.lastIndexOf(u' ', end - 1));
                while (space > start && face.Width(line.text.mid(start, space - start)) > width) {
                    space = int(line.text.lastIndexOf(u' ', space - 1));
                }
                if (space > start) end = space;
            }
            TextLine piece{line.text.mid(start, end - start), -1};
            // Moves the index to the piece's own count: mnemonic 7 in a piece that starts at 5
            // becomes 2.
            if (line.mnemonic >= start && line.mnemonic < end)
                piece.mnemonic = line.mnemonic - start;
            broken.push_back(piece);
            // Tested after the piece is stored, so an empty line still yields one empty piece and
            // keeps its height.
            if (end >= int(line.text.size())) break;
            // Skips the space at the break, which belongs to neither piece.
            start = end + 1;
        }
    }
    return broken;
}

}  // namespace

COLORREF SetTextColor(HDC dc, COLORREF color) {
    if (!IsLiveDC(dc)) return CLR_INVALID;
    return std::exchange(dc->textColor, color);
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    if (!IsLiveDC(dc)) return CLR_INVALID;
    return std::exchange(dc->backgroundColor, color);
}

int SetBkMode(HDC dc, int mode) {
    if (!IsLiveDC(dc) || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    return std::exchange(dc->backgroundMode, mode);
}

int DrawTextA(HDC dc, const char* text, int count, RECT* rect, UINT format) {
    if (!IsLiveDC(dc) || !text || !rect) return 0;
    const std::size_t length = count < 0 ? std::strlen(text) : std::size_t(count);
    const TextFace face(dc->font ? *dc->font : *SystemFont());
    const QString line = QString::fromLocal8Bit(text, qsizetype(length));
    // Measuring needs no painter, so the context's surface is not touched.
    if (format & DT_CALCRECT) return platform::DrawTextOn(nullptr, face, line, rect, format);
    int height = 0;
    PaintOn(dc, [&](QPainter& painter) {
        // The pen carries the text colour to both the characters and the mnemonic's underline.
        painter.setPen(ToQColor(dc->textColor));
        std::optional<QColor> background;
        if (dc->backgroundMode == OPAQUE) background = ToQColor(dc->backgroundColor);
        height = platform::DrawTextOn(&painter, face, line, rect, format, background);
    });
    return height;
}

namespace platform {

int DrawTextOn(QPainter* painter, const TextFace& face, const QString& text, RECT* rect,
               UINT format, std::optional<QColor> background) {
    if (!rect) return 0;
    if (text.isEmpty()) {
        if (format & DT_CALCRECT) {
            rect->right = rect->left;
            rect->bottom = rect->top;
        }
        return 0;
    }
    std::vector<TextLine> lines = SplitLines(text, format);
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
        // Has to happen before the height is worked out, as it can add lines.
        lines = BreakAtWords(lines, face, rect->right - rect->left);
    }
    const int lineHeight = face.Height();
    const int textHeight = lineHeight * int(lines.size());

    // Returns before any line is shortened, so the width reported is that of the full text even
    // with DT_END_ELLIPSIS.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const TextLine& line : lines) widest = std::max(widest, face.Width(line.text));
        rect->right = rect->left + widest;
        rect->bottom = rect->top + textHeight;
        return textHeight;
    }
    if (!painter) return 0;

    const RECT area = *rect;
    if (format & DT_END_ELLIPSIS) {
        for (TextLine& line : lines) EndWithEllipsis(line, face, area.right - area.left);
    }
    const int top = FirstLineY(area, textHeight, format);
    // The clip set below is undone by the restore at the end; it only narrows a clip the painter
    // already has.
    painter->save();
    if (!(format & DT_NOCLIP)) {
        painter->setClipRect(
            QRect(area.left, area.top, area.right - area.left, area.bottom - area.top),
            Qt::IntersectClip);
    }
    int y = top;
    for (const TextLine& line : lines) {
        const int x = AlignedX(area, face.Width(line.text), format);
        DrawLine(*painter, face, line, QPoint(x, y), background);
        y += lineHeight;
    }
    painter->restore();
    const bool placed = (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM));
    return placed ? top - area.top + textHeight : textHeight;
}

}  // namespace platform
