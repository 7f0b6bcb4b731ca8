#include "platform/gdi/TextFace.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <cmath>

#include "platform/gdi/GdiInternal.h"

namespace platform {
namespace {

int Scaled(double value, double scale) { return int(std::lround(value * scale)); }

}  // namespace

TextFace::TextFace(const gdi::Font& font)
    : font_(font.font), designed_(font.designed), bold_(font.designed && font.designed->bold) {}

int TextFace::Ascent() const {
    if (designed_) return Scaled(designed_->strike->Ascent(), designed_->scale);
    return QFontMetrics(font_).ascent();
}

int TextFace::Descent() const {
    if (designed_) return Scaled(designed_->strike->Descent(), designed_->scale);
    return QFontMetrics(font_).descent();
}

int TextFace::InternalLeading() const {
    if (designed_) return Scaled(designed_->internalLeading, designed_->scale);
    return std::max(0, QFontMetrics(font_).height() - font_.pixelSize());
}

std::vector<int> TextFace::Edges(const QString& text) const {
    const std::vector<int> advances = designed_->strike->Advances(text);
    std::vector<int> edges{0};
    edges.reserve(advances.size() + 1);
    int x = 0;
    // The platform emboldens a bitmap face by striking each character twice,
    // a pixel apart, which makes it one pixel wider.
    for (const int advance : advances) {
        x += advance + (bold_ ? 1 : 0);
        edges.push_back(Scaled(x, designed_->scale));
    }
    return edges;
}

int TextFace::Width(const QString& text) const {
    if (text.isEmpty()) return 0;
    if (designed_) return Edges(text).back();
    return QFontMetrics(font_).horizontalAdvance(text);
}

bool TextFace::StrikePixelsFit(const QPainter& painter) const {
    const QPaintDevice* device = painter.device();
    const bool deviceScaled = device && device->devicePixelRatio() != 1;
    return designed_->scale == 1.0 && !font_.italic() && !deviceScaled &&
           painter.transform().type() <= QTransform::TxTranslate;
}

void TextFace::Draw(QPainter& painter, QPointF origin, const QString& text) const {
    if (text.isEmpty()) return;
    if (!designed_) {
        painter.setFont(font_);
        painter.drawText(origin, text);
        return;
    }
    const std::vector<int> edges = Edges(text);
    if (StrikePixelsFit(painter)) {
        const QPoint start = origin.toPoint();
        const QColor colour = painter.pen().color();
        designed_->strike->Draw(painter, start, text, edges, colour);
        if (bold_) designed_->strike->Draw(painter, start + QPoint(1, 0), text, edges, colour);
    } else {
        // The scalable face is drawn condensed or widened to the designed
        // width as a whole, so that the text fills exactly its designed room.
        QFont face = gdi::StandInFor(*designed_);
        face.setItalic(font_.italic());
        const double natural = QFontMetricsF(face).horizontalAdvance(text);
        painter.save();
        painter.translate(origin);
        if (natural > 0) painter.scale(edges.back() / natural, 1.0);
        painter.setFont(face);
        painter.drawText(QPointF(0, 0), text);
        painter.restore();
    }
    DrawLines(painter, origin, edges.back());
}

// The designed face's underline lies just below the baseline and its strike-out
// through the middle of the small letters, one pixel thick at its own sizes.
void TextFace::DrawLines(QPainter& painter, QPointF origin, int width) const {
    const double scale = designed_->scale;
    const int thickness = std::max(1, Scaled(1, scale));
    const QColor color = painter.pen().color();
    if (font_.underline()) {
        painter.fillRect(QRectF(origin.x(), origin.y() + Scaled(1, scale), width, thickness),
                         color);
    }
    if (font_.strikeOut()) {
        const int above = Scaled(designed_->strike->XHeight() / 2, scale);
        painter.fillRect(QRectF(origin.x(), origin.y() - above, width, thickness), color);
    }
}

}  // namespace platform
