/*
 * Turns mouse input and direct changes into one button's state and draws the button from it. A
 * press starts tracking, moves switch only the pressed look, and a release inside the bounds goes
 * on to ClickAsUser. Grouped buttons find each other through their common parent by equal group
 * index, and one that goes down releases the others there.
 */
#include "platform/vcl/Buttons.h"

#include <QGuiApplication>
#include <QImage>
#include <QPalette>

#include "platform/vcl/AccessibleAnnouncements.h"
#include "platform/window/ClientCanvas.h"

namespace {

// The glyph as an image, its transparent colour left out; a disabled button
// shows its shape in the shadow colour.
QImage GlyphImage(const TBitmap& glyph, bool enabled, const QColor& disabledColour) {
    QImage image(glyph.Width(), glyph.Height(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the loop below skips the transparent ones, so they
    // must be cleared first.
    image.fill(Qt::transparent);
    const COLORREF transparent = glyph.TransparentColor();
    const QRgb disabled = disabledColour.rgba();
    for (int y = 0; y < glyph.Height(); ++y) {
        // Written straight into the row: each button paint sets hundreds of pixels.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < glyph.Width(); ++x) {
            const COLORREF c = glyph.Pixel(x, y);
            if (c == transparent) continue;
            // COLORREF and QRgb order their channels differently, so each is taken out singly;
            // qRgb also sets full opacity.
            row[x] = enabled ? qRgb(GetRValue(c), GetGValue(c), GetBValue(c)) : disabled;
        }
    }
    return image;
}

void DrawEdge(QPainter& p, const QRect& r, const QColor& light, const QColor& dark) {
    p.setPen(light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    // The second pair of lines overwrites the first at the top-right and bottom-left corners.
    p.setPen(dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) {
    StoreBounds(0, 0, 23, 22);
}

void TSpeedButton::SetGlyph(const TBitmap& glyph) {
    glyph_ = glyph;
    Invalidate();
}

void TSpeedButton::SetGroupIndex(int index) {
    if (index == groupIndex_) return;
    groupIndex_ = index;
    if (groupIndex_ == 0) SetDown(false);
}

void TSpeedButton::SetAllowAllUp(bool allow) { allowAllUp_ = allow; }

void TSpeedButton::SetDown(bool down) {
    if (groupIndex_ == 0) down = false;
    if (down == down_) return;
    if (down_ && !allowAllUp_) return;
    down_ = down;
    if (down_) ReleaseOthersInGroup();
    Invalidate();
    platform::AnnounceAccessibleChange(*this, platform::AccessibleChange::Checked);
}

void TSpeedButton::SetFlat(bool flat) {
    if (flat == flat_) return;
    flat_ = flat;
    Invalidate();
}

void TSpeedButton::ReleaseOthersInGroup() {
    if (!Parent()) return;
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        auto* other = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
        if (other && other != this && other->groupIndex_ == groupIndex_ && other->down_) {
            // Writes down_ directly, since SetDown would refuse to raise a button whose
            // allowAllUp_ is false.
            other->down_ = false;
            other->Invalidate();
            platform::AnnounceAccessibleChange(*other, platform::AccessibleChange::Checked);
        }
    }
}

bool TSpeedButton::Inside(int x, int y) const {
    return x >= 0 && y >= 0 && x < Width() && y < Height();
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState, int, int) {
    if (button != mbLeft || !Enabled()) return;
    tracking_ = true;
    pressed_ = true;
    Invalidate();
}

void TSpeedButton::MouseMove(TShiftState, int x, int y) {
    if (!tracking_) return;
    const bool inside = Inside(x, y);
    // While tracking, pressed_ mirrors whether the pointer is inside, so a repaint is needed only
    // when it crosses the edge.
    if (inside == pressed_) return;
    pressed_ = inside;
    Invalidate();
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState, int x, int y) {
    if (button != mbLeft || !tracking_) return;
    // The held state ends before the click handler runs, so a handler that opens another window
    // does not leave the button drawn as held.
    tracking_ = false;
    pressed_ = false;
    Invalidate();
    if (Inside(x, y)) ClickAsUser();
}

void TSpeedButton::ClickAsUser() {
    // A toggle changes state before its click handler runs.
    if (groupIndex_ != 0) SetDown(!down_);
    Click();
}

void TSpeedButton::Paint(platform::ClientCanvas& canvas) {
    QPainter& p = canvas.Painter();
    const QPalette palette = QGuiApplication::palette();
    const QRect r(0, 0, Width(), Height());
    p.fillRect(r, palette.color(QPalette::Button));
    const bool sunken = Pressed();
    // A flat button has no edge until it is sunken; swapping light and dark is what makes the edge
    // look pushed in.
    if (!flat_ || sunken) {
        const QColor light = palette.color(QPalette::Light);
        const QColor dark = palette.color(QPalette::Shadow);
        if (sunken)
            DrawEdge(p, r.adjusted(0, 0, -1, -1), dark, light);
        else
            DrawEdge(p, r.adjusted(0, 0, -1, -1), light, dark);
    }
    if (glyph_.Empty()) return;
    const int offset = sunken ? 1 : 0;
    const QImage image = GlyphImage(glyph_, Enabled(), palette.color(QPalette::Dark));
    // Centres the glyph and shifts it by one pixel when sunken: 16 pixels in a width of 23 start
    // at (23 - 16) / 2 = 3, or at 4 when pressed.
    p.drawImage((Width() - glyph_.Width()) / 2 + offset, (Height() - glyph_.Height()) / 2 + offset,
                image);
}
