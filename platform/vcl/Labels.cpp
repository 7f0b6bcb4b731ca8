#include "platform/vcl/Labels.h"

#include <QGuiApplication>
#include <QPalette>

#include "platform/access/AccessibleEvents.h"
#include "platform/gdi/GdiInternal.h"
#include "platform/window/ClientCanvas.h"

namespace {

QColor QtColor(TColor color) { return platform::gdi::ToQColor(ColorToRGB(color)); }

// The Qt font the painting layer makes for font.
QFont QtFont(const TFont& font) {
    HFONT handle = platform::CreateFontOf(font);
    const QFont result = platform::gdi::AsFont(handle)->font;
    DeleteObject(handle);
    return result;
}

}  // namespace

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
    StoreBounds(0, 0, 65, 13);
    font_.OnChange = [this](TObject*) { Invalidate(); };
}

template <typename T>
void TCustomLabel::Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Invalidate();
}

void TCustomLabel::SetCaption(const std::string& caption) {
    if (caption == caption_) return;
    Change(caption_, caption);
    platform::AnnounceAccessibleChange(*this, platform::AccessibleChange::Name);
}
void TCustomLabel::SetColor(TColor color) { Change(color_, color); }
void TCustomLabel::SetTransparent(bool transparent) { Change(transparent_, transparent); }
void TCustomLabel::SetShowAccelChar(bool show) { Change(showAccelChar_, show); }
void TCustomLabel::SetWordWrap(bool wrap) { Change(wordWrap_, wrap); }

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
        const bool click = clickPending_ && Inside(x, y);
        clickPending_ = false;
        if (click) Click();
    }
    if (onMouseUp_) onMouseUp_(this, button, shift, x, y);
}

void TCustomLabel::Paint(platform::ClientCanvas& canvas) {
    QPainter& p = canvas.Painter();
    const QRect r(0, 0, Width(), Height());
    if (!transparent_) p.fillRect(r, QtColor(color_));
    p.setFont(QtFont(font_));
    p.setPen(Enabled()
                 ? QtColor(font_.Color())
                 : QGuiApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    int flags = Qt::AlignLeft | Qt::AlignTop;
    flags |= wordWrap_ ? Qt::TextWordWrap : Qt::TextSingleLine;
    if (showAccelChar_) flags |= Qt::TextShowMnemonic;
    p.drawText(r, flags, QString::fromLatin1(caption_.data(), qsizetype(caption_.size())));
}
