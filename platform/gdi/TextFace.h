#pragma once
// A line of text measured and drawn in a font object. The designed face is
// measured with its strikes' own metrics and drawn with their pixels where
// they fit; elsewhere (device scaling, enlarged or italic text) a scalable
// face draws each character at the place the strike gives it, so that texts
// keep their designed widths at every density. Other faces are Qt's.

#include <QFont>
#include <QPainter>
#include <QString>
#include <optional>
#include <vector>

#include "platform/gdi/DesignedFace.h"
#include "platform/gdi/Text.h"

namespace platform::gdi {
struct Font;
}

namespace platform {

class TextFace {
public:
    explicit TextFace(const gdi::Font& font);

    int Ascent() const;
    int Descent() const;
    // The cell height: ascent and descent.
    int Height() const { return Ascent() + Descent(); }
    // The room above the characters inside the cell.
    int InternalLeading() const;
    int Width(const QString& text) const;
    // Draws text with its baseline starting at origin, in the painter's pen
    // colour, underlined and struck out as the font says.
    void Draw(QPainter& painter, QPointF origin, const QString& text) const;
    // The Qt font that stands for this one where Qt lays text out itself.
    const QFont& QtFont() const { return font_; }

private:
    // Where each character of text starts, then where the last one ends.
    std::vector<int> Edges(const QString& text) const;
    bool StrikePixelsFit(const QPainter& painter) const;
    void DrawLines(QPainter& painter, QPointF origin, int width) const;

    QFont font_;
    std::optional<gdi::DesignedSize> designed_;
    bool bold_ = false;
};

// DrawTextA on a painter, in the painter's coordinates and pen colour: text in
// face, laid out in rect by format, over background when given. With
// DT_CALCRECT it only measures, and painter may be null.
int DrawTextOn(QPainter* painter, const TextFace& face, const QString& text, RECT* rect,
               UINT format, std::optional<QColor> background = std::nullopt);

}  // namespace platform
