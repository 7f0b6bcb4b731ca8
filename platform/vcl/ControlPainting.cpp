/*
 * Translates the layer's fonts, colours and control state into Qt's terms, so that controls can be
 * drawn by the desktop's style.
 */
#include "platform/vcl/ControlPainting.h"

#include <QApplication>
#include <QFontMetrics>

#include "platform/gdi/GdiInternal.h"
#include "platform/vcl/Controls.h"

namespace platform {

TextFace TextFaceOf(const TFont& font) {
    HFONT handle = CreateFontOf(font);
    // The face is read from the font behind the handle, so it must be built before DeleteObject
    // releases that font.
    const TextFace face(*gdi::AsFont(handle));
    DeleteObject(handle);
    return face;
}

QFont QtFontOf(const TFont& font) { return TextFaceOf(font).QtFont(); }

QColor QtColorOf(TColor color) {
    const COLORREF rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

QStyle& ControlStyle() { return *QApplication::style(); }

void InitControlOption(QStyleOption& option, const TControl& control, const QFont& font,
                       bool focused) {
    option.rect = QRect(0, 0, control.Width(), control.Height());
    option.palette = QApplication::palette();
    option.fontMetrics = QFontMetrics(font);
    option.direction = Qt::LeftToRight;
    // Starting from no flags keeps a reused option from carrying over old state.
    option.state = QStyle::State_None;
    if (control.Enabled()) {
        option.state |= QStyle::State_Enabled;
        option.palette.setCurrentColorGroup(QPalette::Active);
    } else {
        option.palette.setCurrentColorGroup(QPalette::Disabled);
    }
    // Many styles draw the focus frame only when State_KeyboardFocusChange accompanies
    // State_HasFocus.
    if (focused) option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
}

}  // namespace platform
