#include "platform/vcl/StdCtrls.h"

#include <QApplication>
#include <QPainter>

#include "platform/access/AccessibleEvents.h"
#include "platform/vcl/ControlPainting.h"
#include "platform/win32/Keys.h"
#include "platform/window/ClientCanvas.h"

namespace {

QString Text(const std::string& text) { return QString::fromLatin1(text.c_str()); }

// The form's face behind a control that does not cover all of its area.
void FillFace(QPainter& painter, const TControl& control) {
    painter.fillRect(0, 0, control.Width(), control.Height(),
                     QApplication::palette().color(QPalette::Button));
}

}  // namespace

// ---- TButtonControl

TButtonControl::TButtonControl(TComponent* owner) : TFocusControl(owner) {
    font_.OnChange = [this](TObject*) { Invalidate(); };
}

void TButtonControl::SetCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    Invalidate();
    platform::AnnounceAccessibleChange(*this, platform::AccessibleChange::Name);
}

bool TButtonControl::Inside(int x, int y) const {
    return x >= 0 && y >= 0 && x < Width() && y < Height();
}

void TButtonControl::MouseDown(TMouseButton button, TShiftState, int, int) {
    if (button != mbLeft) return;
    SetFocus();
    tracking_ = true;
    held_ = true;
    Invalidate();
}

void TButtonControl::MouseMove(TShiftState, int x, int y) {
    if (!tracking_ || Inside(x, y) == held_) return;
    held_ = !held_;
    Invalidate();
}

void TButtonControl::MouseUp(TMouseButton button, TShiftState, int x, int y) {
    if (button != mbLeft || !tracking_) return;
    tracking_ = false;
    held_ = false;
    Invalidate();
    if (Inside(x, y)) Pressed();
}

// ---- TButton

TButton::TButton(TComponent* owner) : TButtonControl(owner) { StoreBounds(0, 0, 75, 25); }

bool TButton::FocusKeyDown(WORD key, TShiftState) {
    if (key != VK_SPACE && key != VK_RETURN) return false;
    Click();
    return true;
}

void TButton::Paint(platform::ClientCanvas& canvas) {
    QPainter& p = canvas.Painter();
    FillFace(p, *this);
    const QFont font = platform::QtFontOf(Font());
    QStyleOptionButton option;
    platform::InitControlOption(option, *this, font, Focused());
    option.state |= HeldDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    option.text = Text(Caption());
    p.setFont(font);
    platform::ControlStyle().drawControl(QStyle::CE_PushButton, &option, &p, nullptr);
}

// ---- TCheckBox

TCheckBox::TCheckBox(TComponent* owner) : TButtonControl(owner) { StoreBounds(0, 0, 97, 17); }

void TCheckBox::SetChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    Invalidate();
    platform::AnnounceAccessibleChange(*this, platform::AccessibleChange::Checked);
    Click();
}

bool TCheckBox::FocusKeyDown(WORD key, TShiftState) {
    if (key != VK_SPACE) return false;
    SetChecked(!checked_);
    return true;
}

void TCheckBox::Paint(platform::ClientCanvas& canvas) {
    QPainter& p = canvas.Painter();
    FillFace(p, *this);
    const QFont font = platform::QtFontOf(Font());
    QStyleOptionButton option;
    platform::InitControlOption(option, *this, font, Focused());
    option.state |= checked_ ? QStyle::State_On : QStyle::State_Off;
    if (HeldDown()) option.state |= QStyle::State_Sunken;
    option.text = Text(Caption());
    p.setFont(font);
    platform::ControlStyle().drawControl(QStyle::CE_CheckBox, &option, &p, nullptr);
}
