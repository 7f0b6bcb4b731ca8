/*
 * Measures, draws and handles the mouse for a text label. A setter stores its value and asks for a
 * repaint, and those that affect the text's extent then refit the bounds. Measuring and painting
 * share the same format flags and font face, so that the fitted size matches what is drawn. A
 * click is remembered from press to release in one flag.
 */
#include "platform/vcl/Labels.h"

#include <QGuiApplication>
#include <QPalette>

#include "platform/gdi/TextFace.h"
#include "platform/vcl/AccessibleAnnouncements.h"
#include "platform/vcl/ControlPainting.h"
#include "platform/window/ClientCanvas.h"

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
    StoreBounds(0, 0, 65, 17);
    font_.OnChange = [this](TObject*) {
        AdjustBounds();
        Invalidate();
    };
}

template <typename T>
void TCustomLabel::Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Invalidate();
}

// The early return also spares an unchanged caption the refit and the accessibility announcement.
// The caption is stored before AdjustBounds, which measures it.
void TCustomLabel::SetCaption(const std::string& caption) {
    if (caption == caption_) return;
    Change(caption_, caption);
    AdjustBounds();
    platform::AnnounceAccessibleChange(*this, platform::AccessibleChange::Name);
}
void TCustomLabel::SetColor(TColor color) { Change(color_, color); }
void TCustomLabel::SetTransparent(bool transparent) { Change(transparent_, transparent); }
void TCustomLabel::SetShowAccelChar(bool show) {
    Change(showAccelChar_, show);
    AdjustBounds();
}
void TCustomLabel::SetWordWrap(bool wrap) {
    Change(wordWrap_, wrap);
    AdjustBounds();
}
void TCustomLabel::SetAutoSize(bool autoSize) {
    Change(autoSize_, autoSize);
    AdjustBounds();
}

unsigned TCustomLabel::TextFormat() const {
    unsigned format = DT_LEFT | DT_TOP;
    if (wordWrap_) format |= DT_WORDBREAK;
    if (!showAccelChar_) format |= DT_NOPREFIX;
    return format;
}

void TCustomLabel::AdjustBounds() {
    if (!autoSize_) return;
    // An empty text still takes a line's height.
    const std::string text = caption_.empty() ? std::string(" ") : caption_;
    // The current width goes in as the limit for word wrapping; DT_CALCRECT only writes the
    // measured size back, so no painter is needed.
    RECT extent{0, 0, Width(), 0};
    platform::DrawTextOn(nullptr, platform::TextFaceOf(font_), QString::fromLatin1(text.c_str()),
                         &extent, TextFormat() | DT_CALCRECT);
    if (extent.right == Width() && extent.bottom == Height()) return;
    SetBounds(Left(), Top(), extent.right, extent.bottom);
}

bool TCustomLabel::Inside(int x, int y) const {
    return x >= 0 && y >= 0 && x < Width() && y < Height();
}

void TCustomLabel::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The second press of a double click opens no second click.
    if (button == mbLeft) clickPending_ = !shift.Contains(ssDouble);
    if (onMouseDown_) onMouseDown_(this, button, shift, x, y);
}

void TCustomLabel::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        // The flag is read and cleared before Click runs, so the handler finds no click pending. A
        // release outside the label drops the click but still reaches OnMouseUp.
        const bool click = clickPending_ && Inside(x, y);
        clickPending_ = false;
        if (click) Click();
    }
    if (onMouseUp_) onMouseUp_(this, button, shift, x, y);
}

void TCustomLabel::Paint(platform::ClientCanvas& canvas) {
    QPainter& p = canvas.Painter();
    if (!transparent_) p.fillRect(0, 0, Width(), Height(), platform::QtColorOf(color_));
    // A disabled label ignores its font's colour and takes the palette's.
    p.setPen(Enabled()
                 ? platform::QtColorOf(font_.Color())
                 : QGuiApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    RECT r{0, 0, Width(), Height()};
    platform::DrawTextOn(&p, platform::TextFaceOf(font_),
                         QString::fromLatin1(caption_.data(), qsizetype(caption_.size())), &r,
                         TextFormat());
}
