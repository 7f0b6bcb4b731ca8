#pragma once
// Graphics: colours, fonts and icons as the component library describes them.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "platform/gdi/Fonts.h"
#include "platform/gdi/SysColors.h"
#include "platform/vcl/Classes.h"
#include "platform/win32/Types.h"

// A colour: with the top bit set it names a system colour by the index in its
// low byte; otherwise red, green and blue are its low three bytes.
using TColor = std::int32_t;

constexpr TColor SystemColor(int index) {
    return static_cast<TColor>(0x80000000u | unsigned(index));
}

constexpr TColor clScrollBar = SystemColor(COLOR_SCROLLBAR);
constexpr TColor clBackground = SystemColor(COLOR_BACKGROUND);
constexpr TColor clActiveCaption = SystemColor(COLOR_ACTIVECAPTION);
constexpr TColor clInactiveCaption = SystemColor(COLOR_INACTIVECAPTION);
constexpr TColor clMenu = SystemColor(COLOR_MENU);
constexpr TColor clWindow = SystemColor(COLOR_WINDOW);
constexpr TColor clWindowFrame = SystemColor(COLOR_WINDOWFRAME);
constexpr TColor clMenuText = SystemColor(COLOR_MENUTEXT);
constexpr TColor clWindowText = SystemColor(COLOR_WINDOWTEXT);
constexpr TColor clCaptionText = SystemColor(COLOR_CAPTIONTEXT);
constexpr TColor clActiveBorder = SystemColor(COLOR_ACTIVEBORDER);
constexpr TColor clInactiveBorder = SystemColor(COLOR_INACTIVEBORDER);
constexpr TColor clAppWorkSpace = SystemColor(COLOR_APPWORKSPACE);
constexpr TColor clHighlight = SystemColor(COLOR_HIGHLIGHT);
constexpr TColor clHighlightText = SystemColor(COLOR_HIGHLIGHTTEXT);
constexpr TColor clBtnFace = SystemColor(COLOR_BTNFACE);
constexpr TColor clBtnShadow = SystemColor(COLOR_BTNSHADOW);
constexpr TColor clGrayText = SystemColor(COLOR_GRAYTEXT);
constexpr TColor clBtnText = SystemColor(COLOR_BTNTEXT);
constexpr TColor clInactiveCaptionText = SystemColor(COLOR_INACTIVECAPTIONTEXT);
constexpr TColor clBtnHighlight = SystemColor(COLOR_BTNHIGHLIGHT);
constexpr TColor cl3DDkShadow = SystemColor(COLOR_3DDKSHADOW);
constexpr TColor cl3DLight = SystemColor(COLOR_3DLIGHT);
constexpr TColor clInfoText = SystemColor(COLOR_INFOTEXT);
constexpr TColor clInfoBk = SystemColor(COLOR_INFOBK);
constexpr TColor clHotLight = SystemColor(COLOR_HOTLIGHT);
constexpr TColor clGradientActiveCaption = SystemColor(COLOR_GRADIENTACTIVECAPTION);
constexpr TColor clGradientInactiveCaption = SystemColor(COLOR_GRADIENTINACTIVECAPTION);
constexpr TColor clMenuHighlight = SystemColor(COLOR_MENUHILIGHT);
constexpr TColor clMenuBar = SystemColor(COLOR_MENUBAR);

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// The RGB value of a colour: system colours are looked up now (so they follow
// the current scheme), any other value is returned unchanged.
COLORREF ColorToRGB(TColor color);

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };

// A set of font styles, written like the library's sets: {fsBold, fsItalic}.
class TFontStyles {
public:
    constexpr TFontStyles() = default;
    constexpr TFontStyles(std::initializer_list<TFontStyle> styles) {
        for (TFontStyle style : styles) bits_ |= Bit(style);
    }
    constexpr bool Contains(TFontStyle style) const { return (bits_ & Bit(style)) != 0; }
    constexpr bool operator==(const TFontStyles&) const = default;

private:
    static constexpr unsigned Bit(TFontStyle style) { return 1u << unsigned(style); }
    unsigned bits_ = 0;
};

enum TFontPitch { fpDefault, fpVariable, fpFixed };

// A font description. Every change of a property calls OnChange, so that an
// owner can react. Height is in pixels (negative: the character height without
// the internal leading); Size is in points at the screen's 96 pixels per inch.
class TFont : public TPersistent {
public:
    static constexpr int PixelsPerInch = 96;

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);
    int Height() const { return height_; }
    void SetHeight(int height);
    int Size() const;
    void SetSize(int points);
    BYTE Charset() const { return charset_; }
    void SetCharset(BYTE charset);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    TFontPitch Pitch() const { return pitch_; }
    void SetPitch(TFontPitch pitch);
    TColor Color() const { return color_; }
    void SetColor(TColor color);

    // Copies every setting of source (not its OnChange) and reports one change.
    void Assign(const TFont& source);

    TNotifyEvent OnChange;

private:
    template <typename T>
    void Change(T& field, const T& value);
    void Changed();

    std::string name_ = "MS Sans Serif";
    int height_ = -11;
    BYTE charset_ = DEFAULT_CHARSET;
    TFontStyles style_;
    TFontPitch pitch_ = fpDefault;
    TColor color_ = clWindowText;
};

namespace platform {

// The logical font a TFont stands for: its face, height, charset, style and pitch.
LOGFONTA LogFontOf(const TFont& font);
// A font object made from font, with height (same sign rule) in place of the
// font's own when given. The caller deletes it with DeleteObject.
HFONT CreateFontOf(const TFont& font, std::optional<LONG> height = std::nullopt);

}  // namespace platform

// An icon. It owns its handle, which may be null (no icon).
class TIcon : public TPersistent {
public:
    TIcon() = default;
    ~TIcon() override;
    TIcon(const TIcon&) = delete;
    TIcon& operator=(const TIcon&) = delete;

    HICON Handle() const { return handle_; }
    // Takes ownership of handle, destroying the icon held before.
    void SetHandle(HICON handle);
    bool Empty() const { return handle_ == nullptr; }

private:
    HICON handle_ = nullptr;
};
