#pragma once
// What the standard controls share to draw themselves in the desktop's style:
// their font and colours as Qt's, and a style option filled in for a control.
// Private to the platform layer.

#include <QColor>
#include <QFont>
#include <QStyle>
#include <QStyleOption>

#include "platform/gdi/TextFace.h"
#include "platform/vcl/Graphics.h"

class TControl;

namespace platform {

// The face that a TFont describes, as the painting layer measures and draws it.
TextFace TextFaceOf(const TFont& font);
// The Qt font that stands for it where Qt lays text out.
QFont QtFontOf(const TFont& font);
// A colour, system colours resolved.
QColor QtColorOf(TColor color);
// The desktop's style.
QStyle& ControlStyle();
// Fills in option for control at (0, 0) of its own size: the palette, the
// enabled and focus states, the font's metrics and the text direction.
void InitControlOption(QStyleOption& option, const TControl& control, const QFont& font,
                       bool focused);

}  // namespace platform
