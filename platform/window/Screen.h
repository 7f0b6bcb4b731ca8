#pragma once
// The screens as the program sees them: each screen's rectangle and work area,
// the primary's size and its density. The real backend asks Qt; tests install
// one with the figures they need.

#include <vector>

#include "platform/win32/Types.h"

namespace platform {

// One connected screen in screen coordinates: its whole rectangle, and its work
// area, which is the rectangle less every strip that panels and docks reserve.
struct MonitorArea {
    RECT monitor;
    RECT work;
};

class ScreenBackend {
public:
    virtual ~ScreenBackend() = default;
    virtual SIZE PrimarySize() const = 0;
    // Logical pixels per inch, as fonts are scaled by.
    virtual int PixelsPerInch() const = 0;
    // Every connected screen, the primary first; never empty. Unless a backend knows more,
    // the primary is the only one, at the origin, with nothing reserved.
    virtual std::vector<MonitorArea> Monitors() const;
};

// Installs the backend; nullptr returns to the real screen.
void SetScreenBackend(const ScreenBackend* backend);
const ScreenBackend& Screen();

// The primary screen.
MonitorArea PrimaryMonitor();

}  // namespace platform
