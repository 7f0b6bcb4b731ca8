#include "platform/gdi/Text.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/gdi/Blit.h"
#include "platform/gdi/GdiInternal.h"

using namespace platform::gdi;

namespace {

const QString kEllipsis = QStringLiteral("...");

struct TextLine {
    QString text;
    // Index of the underlined mnemonic character, -1 for none.
    int mnemonic = -1;
};

TextLine StripPrefixes(const QString& raw, UINT format) {
    TextLine line;
    if (format & DT_NOPREFIX) {
        line.text = raw;
        return line;
    }
    for (int i = 0; i < raw.size(); ++i) {
        if (raw[i] == u'&' && i + 1 < raw.size()) {
            ++i;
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
        unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        pieces = unified.split(u'\n');
    }
    std::vector<TextLine> lines;
    for (const QString& piece : pieces) lines.push_back(StripPrefixes(piece, format));
    return lines;
}

// Cuts the line to the longest start that still fits with "..." behind it.
void EndWithEllipsis(TextLine& line, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(line.text) <= width) return;
    int low = 0;
    int high = int(line.text.size());
    while (low < high) {
        int middle = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(line.text.left(middle) + kEllipsis) <= width) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    line.text = line.text.left(low) + kEllipsis;
    if (line.mnemonic >= low) line.mnemonic = -1;
}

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

void DrawLine(QPainter& painter, const DeviceContext& dc, const QFontMetrics& metrics,
              const TextLine& line, QPoint topLeft) {
    int width = metrics.horizontalAdvance(line.text);
    if (dc.backgroundMode == OPAQUE) {
        painter.fillRect(QRect(topLeft, QSize(width, metrics.height())),
                         ToQColor(dc.backgroundColor));
    }
    int baseline = topLeft.y() + metrics.ascent();
    painter.drawText(QPoint(topLeft.x(), baseline), line.text);
    if (line.mnemonic >= 0) {
        int start = topLeft.x() + metrics.horizontalAdvance(line.text.left(line.mnemonic));
        int length = metrics.horizontalAdvance(line.text.mid(line.mnemonic, 1));
        int y = baseline + std::max(1, metrics.underlinePos());
        painter.fillRect(QRect(start, y, length, std::max(1, metrics.lineWidth())),
                         painter.pen().color());
    }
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
    std::size_t length = count < 0 ? std::strlen(text) : std::size_t(count);
    if (length == 0) {
        if (format & DT_CALCRECT) {
            rect->right = rect->left;
            rect->bottom = rect->top;
        }
        return 0;
    }
    QFont font = dc->font ? dc->font->font : SystemFont()->font;
    QFontMetrics metrics(font, dc->surface);
    std::vector<TextLine> lines =
        SplitLines(QString::fromLocal8Bit(text, qsizetype(length)), format);
    int lineHeight = metrics.height();
    int textHeight = lineHeight * int(lines.size());

    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const TextLine& line : lines) {
            widest = std::max(widest, metrics.horizontalAdvance(line.text));
        }
        rect->right = rect->left + widest;
        rect->bottom = rect->top + textHeight;
        return textHeight;
    }

    const RECT area = *rect;
    if (format & DT_END_ELLIPSIS) {
        for (TextLine& line : lines) EndWithEllipsis(line, metrics, area.right - area.left);
    }
    int top = FirstLineY(area, textHeight, format);
    PaintOn(dc, [&](QPainter& painter) {
        if (!(format & DT_NOCLIP)) {
            painter.setClipRect(
                QRect(area.left, area.top, area.right - area.left, area.bottom - area.top),
                Qt::IntersectClip);
        }
        painter.setFont(font);
        painter.setPen(ToQColor(dc->textColor));
        int y = top;
        for (const TextLine& line : lines) {
            int x = AlignedX(area, metrics.horizontalAdvance(line.text), format);
            DrawLine(painter, *dc, metrics, line, QPoint(x, y));
            y += lineHeight;
        }
    });
    bool placed = (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM));
    return placed ? top - area.top + textHeight : textHeight;
}
