#include "platform/window/Screen.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/win32/MulDiv.h"
#include "platform/win32/WinUser.h"

namespace platform {
namespace {

RECT ToRect(const QRect& r) { return RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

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
    // Qt takes each screen's available geometry from the work area and the
    // struts that the window manager publishes.
    std::vector<MonitorArea> Monitors() const override {
        QScreen* primary = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
        if (!primary) return ScreenBackend::Monitors();
        std::vector<MonitorArea> monitors{
            {ToRect(primary->geometry()), ToRect(primary->availableGeometry())}};
        for (QScreen* screen : QGuiApplication::screens())
            if (screen != primary)
                monitors.push_back(
                    {ToRect(screen->geometry()), ToRect(screen->availableGeometry())});
        return monitors;
    }
};

const QtScreen qtScreen;
const ScreenBackend* current = &qtScreen;

}  // namespace

std::vector<MonitorArea> ScreenBackend::Monitors() const {
    const SIZE size = PrimarySize();
    const RECT whole{0, 0, size.cx, size.cy};
    return {MonitorArea{whole, whole}};
}

MonitorArea PrimaryMonitor() { return Screen().Monitors().front(); }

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
