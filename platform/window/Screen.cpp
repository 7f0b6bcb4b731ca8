#include "platform/window/Screen.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/win32/MulDiv.h"
#include "platform/win32/WinUser.h"

namespace platform {
namespace {

// Without a display connection the program still runs its logic at the
// classic 1024 by 768, 96 pixels per inch.
class QtScreen : public ScreenBackend {
public:
    SIZE PrimarySize() const override {
        QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
        if (!screen) return SIZE{1024, 768};
        return SIZE{screen->geometry().width(), screen->geometry().height()};
    }
    int PixelsPerInch() const override {
        QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
        return screen ? qRound(screen->logicalDotsPerInch()) : 96;
    }
};

const QtScreen qtScreen;
const ScreenBackend* current = &qtScreen;

}  // namespace

void SetScreenBackend(const ScreenBackend* backend) { current = backend ? backend : &qtScreen; }

const ScreenBackend& Screen() { return *current; }

// The caption's parts grow with the screen's density, as the platform's do;
// the frame's borders keep their pixels.
static int AtDensity(int pixelsAt96) { return MulDiv(pixelsAt96, Screen().PixelsPerInch(), 96); }

}  // namespace platform

int GetSystemMetrics(int nIndex) {
    using platform::AtDensity;
    switch (nIndex) {
        case SM_CXSCREEN:
            return platform::Screen().PrimarySize().cx;
        case SM_CYSCREEN:
            return platform::Screen().PrimarySize().cy;
        case SM_CYCAPTION:
            return AtDensity(19);
        case SM_CXBORDER:
        case SM_CYBORDER:
            return 1;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME:
            return 3;
        case SM_CXICON:
        case SM_CYICON:
            return 32;
        case SM_CXSIZE:
        case SM_CYSIZE:
            return AtDensity(18);
        case SM_CXFRAME:
        case SM_CYFRAME:
            return 4;
        case SM_CXSMICON:
        case SM_CYSMICON:
            return 16;
        case SM_CYSMCAPTION:
            return AtDensity(15);
        case SM_CXSMSIZE:
            return AtDensity(12);
        case SM_CYSMSIZE:
            return AtDensity(14);
        // A minimized MDI child's small bar: a caption inside a dialog frame.
        case SM_CXMINIMIZED:
            return 160;
        case SM_CYMINIMIZED:
            return GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYDLGFRAME);
        default:
            return 0;
    }
}
