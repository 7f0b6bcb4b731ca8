#include "platform/gdi/SysColors.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>

namespace {

struct PaletteSource {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

constexpr auto A = QPalette::Active;
constexpr auto D = QPalette::Disabled;

// Where each system colour comes from in the desktop's palette, by index.
constexpr std::array<PaletteSource, 31> kSources = {{
    {A, QPalette::Midlight},         // COLOR_SCROLLBAR
    {A, QPalette::Dark},             // COLOR_BACKGROUND
    {A, QPalette::Highlight},        // COLOR_ACTIVECAPTION
    {A, QPalette::Dark},             // COLOR_INACTIVECAPTION
    {A, QPalette::Window},           // COLOR_MENU
    {A, QPalette::Base},             // COLOR_WINDOW
    {A, QPalette::Shadow},           // COLOR_WINDOWFRAME
    {A, QPalette::WindowText},       // COLOR_MENUTEXT
    {A, QPalette::WindowText},       // COLOR_WINDOWTEXT
    {A, QPalette::HighlightedText},  // COLOR_CAPTIONTEXT
    {A, QPalette::Button},           // COLOR_ACTIVEBORDER
    {A, QPalette::Button},           // COLOR_INACTIVEBORDER
    {A, QPalette::Dark},             // COLOR_APPWORKSPACE
    {A, QPalette::Highlight},        // COLOR_HIGHLIGHT
    {A, QPalette::HighlightedText},  // COLOR_HIGHLIGHTTEXT
    {A, QPalette::Button},           // COLOR_BTNFACE
    {A, QPalette::Dark},             // COLOR_BTNSHADOW
    {D, QPalette::WindowText},       // COLOR_GRAYTEXT
    {A, QPalette::ButtonText},       // COLOR_BTNTEXT
    {A, QPalette::Midlight},         // COLOR_INACTIVECAPTIONTEXT
    {A, QPalette::Light},            // COLOR_BTNHIGHLIGHT
    {A, QPalette::Shadow},           // COLOR_3DDKSHADOW
    {A, QPalette::Midlight},         // COLOR_3DLIGHT
    {A, QPalette::ToolTipText},      // COLOR_INFOTEXT
    {A, QPalette::ToolTipBase},      // COLOR_INFOBK
    {A, QPalette::NoRole},           // 25 has no colour
    {A, QPalette::Link},             // COLOR_HOTLIGHT
    {A, QPalette::Highlight},        // COLOR_GRADIENTACTIVECAPTION
    {A, QPalette::Mid},              // COLOR_GRADIENTINACTIVECAPTION
    {A, QPalette::Highlight},        // COLOR_MENUHILIGHT
    {A, QPalette::Window},           // COLOR_MENUBAR
}};

}  // namespace

COLORREF GetSysColor(int index) {
    if (index < 0 || index >= int(kSources.size())) return 0;
    const PaletteSource& source = kSources[index];
    if (source.role == QPalette::NoRole) return 0;
    QColor color = QGuiApplication::palette().color(source.group, source.role);
    return RGB(BYTE(color.red()), BYTE(color.green()), BYTE(color.blue()));
}
