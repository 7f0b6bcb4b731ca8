/*
 * Turns stored colours into RGB values, reports font changes to the font's owner, and manages an
 * icon's handle. The font setters go through one compare-and-store helper, so setting an equal
 * value raises no event. Sizes in points are derived from the pixel height and not stored.
 */
#include "platform/vcl/Graphics.h"

#include "platform/gdi/Icons.h"

COLORREF ColorToRGB(TColor color) {
    if (color < 0) return GetSysColor(color & 0xFF);
    return static_cast<COLORREF>(color);
}

template <typename T>
void TFont::Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Changed();
}

void TFont::Changed() {
    if (OnChange) OnChange(this);
}

void TFont::SetName(const std::string& name) { Change(name_, name); }
void TFont::SetHeight(int height) { Change(height_, height); }
void TFont::SetCharset(BYTE charset) { Change(charset_, charset); }
void TFont::SetStyle(TFontStyles style) { Change(style_, style); }
void TFont::SetPitch(TFontPitch pitch) { Change(pitch_, pitch); }
void TFont::SetColor(TColor color) { Change(color_, color); }

// Points and pixels convert with rounding to the nearest, as the library does.
static int ScaleRounded(int value, int numerator, int denominator) {
    // Widened first, so the multiplication cannot overflow an int.
    long long product = static_cast<long long>(value) * numerator;
    long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : -((-product + half) / denominator));
}

// Height -11 gives -792 / 96, rounded to -8, so size 8; SetSize(8) gives 768 / 72, rounded to 11,
// and stores -11 again.
int TFont::Size() const { return -ScaleRounded(height_, 72, PixelsPerInch); }
void TFont::SetSize(int points) { SetHeight(-ScaleRounded(points, PixelsPerInch, 72)); }

void TFont::Assign(const TFont& source) {
    if (&source == this) return;
    name_ = source.name_;
    height_ = source.height_;
    charset_ = source.charset_;
    style_ = source.style_;
    pitch_ = source.pitch_;
    color_ = source.color_;
    Changed();
}

TIcon::~TIcon() { SetHandle(nullptr); }

// Setting the handle already held must do nothing, or the icon would be destroyed while still in
// use.
void TIcon::SetHandle(HICON handle) {
    if (handle == handle_) return;
    if (handle_) DestroyIcon(handle_);
    handle_ = handle;
}
