/*
 * Draws push buttons and check boxes with Qt's style and turns mouse and key input into their
 * actions. A left press starts tracking, moves switch the held look as the pointer crosses the
 * edge, and a release inside calls Pressed, which clicks a button or toggles a check box. Handlers
 * only change state and call Invalidate; Paint reads that state back later. Both Paint methods
 * fill the face first, then draw the style's part, then the caption on top.
 */
#include "platform/vcl/StdCtrls.h"

#include <QApplication>
#include <QPainter>

#include "platform/vcl/AccessibleAnnouncements.h"
#include "platform/vcl/ControlPainting.h"
#include "platform/win32/Keys.h"
#include "platform/window/ClientCanvas.h"

namespace {

// Takes each byte as one Latin-1 character; going through c_str() ends the text at the first zero
// byte.
QString Text(const std::string& text) { return QString::fromLatin1(text.c_str()); }

// A check box's square, and where its caption starts right of it.
constexpr int kCheckSize = 13;
constexpr int kCheckTextLeft = kCheckSize + 4;
// A push button's caption stays inside its border.
constexpr int kButtonBorder = 2;

QColor CaptionColor(const TButtonControl& control) {
    return QApplication::palette().color(control.Enabled() ? QPalette::Active : QPalette::Disabled,
                                         QPalette::ButtonText);
}

// Draws the caption in rect on one line, as the platform's buttons draw it:
// aligned by format, cut at rect's edges, with the focus frame round the
// text when focused.
void DrawCaption(QPainter& painter, const TButtonControl& control, RECT rect, UINT format,
                 bool focused) {
    const platform::TextFace face = platform::TextFaceOf(control.Font());
    const QString caption = Text(control.Caption());
    painter.setPen(CaptionColor(control));
    platform::DrawTextOn(&painter, face, caption, &rect, format | DT_SINGLELINE | DT_VCENTER);
    if (!focused) return;
    RECT extent = rect;
    // Measures without a painter, into a copy, because rect is still needed to place the frame.
    platform::DrawTextOn(nullptr, face, caption, &extent, format | DT_SINGLELINE | DT_CALCRECT);
    const int width = std::min(extent.right - extent.left, int(rect.right - rect.left));
    const int height = std::min(extent.bottom - extent.top, int(rect.bottom - rect.top));
    int left = rect.left;
    if (format & DT_CENTER) left += (rect.right - rect.left - width) / 2;
    // Centres the frame on the text: in a check box 17 high with text 13 high, top is (17 - 13) /
    // 2 = 2.
    const int top = rect.top + (rect.bottom - rect.top - height) / 2;
    QStyleOptionFocusRect focus;
    platform::InitControlOption(focus, control, face.QtFont(), true);
    focus.rect = QRect(left - 1, top, width + 2, height)
                     .intersected(QRect(0, 0, control.Width(), control.Height()));
    platform::ControlStyle().drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, nullptr);
}

// The form's face behind a control that does not cover all of its area.
void FillFace(QPainter& painter, const TControl& control) {
    painter.fillRect(0, 0, control.Width(), control.Height(),
                     QApplication::palette().color(QPalette::Button));
}

}  // namespace

// ---- TButtonControl

TButtonControl::TButtonControl(TComponent* owner) : TFocusControl(owner) {
    // Callers can edit font_ directly through Font(), so the repaint hangs on the font's own
    // change event.
    font_.OnChange = [this](TObject*) { Invalidate(); };
}

void TButtonControl::SetCaption(const std::string& caption) {
    // An unchanged caption causes neither a repaint nor an announcement.
    if (caption == caption_) return;
    caption_ = caption;
    Invalidate();
    platform::AnnounceAccessibleChange(*this, platform::AccessibleChange::Name);
}

bool TButtonControl::Inside(int x, int y) const {
    // The right and bottom edges are outside: a 75 by 25 control holds (74, 24) but not (75, 24).
    return x >= 0 && y >= 0 && x < Width() && y < Height();
}

void TButtonControl::MouseDown(TMouseButton button, TShiftState, int, int) {
    if (button != mbLeft) return;
    SetFocus();
    // tracking_ lasts until the left button is released; held_ also drops while the pointer is
    // outside.
    tracking_ = true;
    held_ = true;
    Invalidate();
}

void TButtonControl::MouseMove(TShiftState, int x, int y) {
    // Repaints only when the pointer crosses the edge; past this test, flipping held_ makes it
    // equal to Inside.
    if (!tracking_ || Inside(x, y) == held_) return;
    held_ = !held_;
    Invalidate();
}

void TButtonControl::MouseUp(TMouseButton button, TShiftState, int x, int y) {
    if (button != mbLeft || !tracking_) return;
    tracking_ = false;
    held_ = false;
    Invalidate();
    // Comes last, with both flags already cleared, so a click handler finds the control released.
    if (Inside(x, y)) Pressed();
}

// ---- TButton

TButton::TButton(TComponent* owner) : TButtonControl(owner) { StoreBounds(0, 0, 75, 25); }

bool TButton::FocusKeyDown(WORD key, TShiftState) {
    // Acts on the key's press, without the held look; false reports the key as not handled.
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
    platform::ControlStyle().drawControl(QStyle::CE_PushButtonBevel, &option, &p, nullptr);
    // A held button's caption moves with its face.
    const int shift = HeldDown() ? 1 : 0;
    // At 75 by 25 the area is (2, 2) to (73, 23), or (3, 3) to (74, 24) while held.
    const RECT area{kButtonBorder + shift, kButtonBorder + shift, Width() - kButtonBorder + shift,
                    Height() - kButtonBorder + shift};
    // Passes false for focused because the frame is drawn below, round the face and not the text.
    DrawCaption(p, *this, area, DT_CENTER, false);
    if (!Focused()) return;
    // The focus frame runs inside the border round the whole face.
    QStyleOptionFocusRect focus;
    platform::InitControlOption(focus, *this, font, true);
    focus.rect = QRect(0, 0, Width(), Height()).adjusted(4, 4, -4, -4);
    platform::ControlStyle().drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, nullptr);
}

// ---- TCheckBox

TCheckBox::TCheckBox(TComponent* owner) : TButtonControl(owner) { StoreBounds(0, 0, 97, 17); }

void TCheckBox::SetChecked(bool checked) {
    // Ends the recursion when an OnClick handler sets the same state again.
    if (checked == checked_) return;
    checked_ = checked;
    Invalidate();
    platform::AnnounceAccessibleChange(*this, platform::AccessibleChange::Checked);
    // Runs after the new state is stored, so the handler reads the new value from Checked().
    Click();
}

bool TCheckBox::FocusKeyDown(WORD key, TShiftState) {
    // Enter is left unhandled here, unlike in TButton.
    if (key != VK_SPACE) return false;
    SetChecked(!checked_);
    return true;
}

void TCheckBox::Paint(platform::ClientCanvas& canvas) {
    QPainter& p = canvas.Painter();
    FillFace(p, *this);
    QStyleOptionButton option;
    platform::InitControlOption(option, *this, platform::QtFontOf(Font()), false);
    option.state |= checked_ ? QStyle::State_On : QStyle::State_Off;
    if (HeldDown()) option.state |= QStyle::State_Sunken;
    // Centres the square vertically: at height 17 it starts at (17 - 13) / 2 = 2.
    option.rect = QRect(0, (Height() - kCheckSize) / 2, kCheckSize, kCheckSize);
    platform::ControlStyle().drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &p, nullptr);
    DrawCaption(p, *this, RECT{kCheckTextLeft, 0, Width(), Height()}, DT_LEFT, Focused());
}
