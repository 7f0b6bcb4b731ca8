#include "platform/gdi/TextFace.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <cmath>

#include "platform/gdi/GdiInternal.h"

namespace platform {
namespace {

int Scaled(double value, double scale) { return int(std::lround(value * scale)); }

QGlyphRun RunAt(const QRawFont& font, const QList<quint32>& glyphs, const std::vector<int>& edges) {
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        positions.append(
            QPointF(edges[std::min<std::size_t>(std::size_t(i), edges.size() - 1)], 0));
    }
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return run;
}

}  // namespace

TextFace::TextFace(const gdi::Font& font)
    : font_(font.font), designed_(font.designed), bold_(font.designed && font.designed->bold) {}

int TextFace::Ascent() const {
    if (designed_) return Scaled(designed_->strike.ascent(), designed_->scale);
    return QFontMetrics(font_).ascent();
}

int TextFace::Descent() const {
    if (designed_) return Scaled(designed_->strike.descent(), designed_->scale);
    return QFontMetrics(font_).descent();
}

int TextFace::InternalLeading() const {
    if (designed_) return Scaled(designed_->internalLeading, designed_->scale);
    return std::max(0, QFontMetrics(font_).height() - font_.pixelSize());
}

std::vector<int> TextFace::Edges(const QString& text) const {
    const QRawFont& strike = designed_->strike;
    const QList<QPointF> advances =
        strike.advancesForGlyphIndexes(strike.glyphIndexesForString(text));
    std::vector<int> edges{0};
    edges.reserve(std::size_t(advances.size()) + 1);
    double x = 0;
    // The platform emboldens a bitmap face by striking each character twice,
    // a pixel apart, which makes it one pixel wider.
    for (const QPointF& advance : advances) {
        x += advance.x() + (bold_ ? 1 : 0);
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
        const QGlyphRun run =
            RunAt(designed_->strike, designed_->strike.glyphIndexesForString(text), edges);
        painter.drawGlyphRun(origin, run);
        if (bold_) painter.drawGlyphRun(origin + QPointF(1, 0), run);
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
        const int above = Scaled(designed_->strike.xHeight() / 2, scale);
        painter.fillRect(QRectF(origin.x(), origin.y() - above, width, thickness), color);
    }
}

}  // namespace platform
