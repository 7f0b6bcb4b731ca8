/*
 * Paints a captioned panel into its parent's client area, using the application's palette and the
 * panel's own font. The setters only store a value and ask for a repaint; Paint reads the stored
 * state afresh.
 */
#include "platform/vcl/ExtCtrls.h"

#include <QApplication>
#include <QPainter>

#include "platform/vcl/AccessibleAnnouncements.h"
#include "platform/vcl/ControlPainting.h"
#include "platform/window/ClientCanvas.h"

TPanel::TPanel(TComponent* owner) : TGraphicControl(owner) {
    StoreBounds(0, 0, 185, 41);
    // Font() hands out the font itself, so its change event is what brings edits made there to a
    // repaint.
    font_.OnChange = [this](TObject*) { Invalidate(); };
}

void TPanel::SetCaption(const std::string& caption) {
    // An unchanged caption causes no repaint and announces nothing.
    if (caption == caption_) return;
    caption_ = caption;
    Invalidate();
    platform::AnnounceAccessibleChange(*this, platform::AccessibleChange::Name);
}

void TPanel::SetBevelOuter(TPanelBevel bevel) {
    if (bevel == bevelOuter_) return;
    bevelOuter_ = bevel;
    Invalidate();
}

void TPanel::Paint(platform::ClientCanvas& canvas) {
    QPainter& p = canvas.Painter();
    const QPalette palette = QApplication::palette();
    // QRect's right() and bottom() are the last pixels inside: at the default 185 by 41 they are
    // 184 and 40, so the bevel lines stay within the panel.
    const QRect r(0, 0, Width(), Height());
    p.fillRect(r, palette.color(QPalette::Button));
    if (bevelOuter_ != bvNone) {
        // One-pixel bevel: the lit edges top and left, the shaded ones bottom and right.
        const QColor light = palette.color(QPalette::Light);
        const QColor shade = palette.color(QPalette::Dark);
        const QColor topLeft = bevelOuter_ == bvRaised ? light : shade;
        const QColor bottomRight = bevelOuter_ == bvRaised ? shade : light;
        p.setPen(topLeft);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        // Drawn second, so the bottom left and top right corners take this colour.
        p.setPen(bottomRight);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
    if (caption_.empty()) return;
    p.setPen(platform::QtColorOf(font_.Color()));
    // RECT's right and bottom lie just outside the area, hence 185 here and not 184.
    RECT area{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    platform::DrawTextOn(&p, platform::TextFaceOf(font_), QString::fromLatin1(caption_.c_str()),
                         &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
