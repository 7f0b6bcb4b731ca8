#pragma once
// The primary screen as the program sees it: its size and its density. The
// real backend asks Qt; tests install one with the figures they need.

#include "platform/win32/Types.h"

namespace platform {

class ScreenBackend {
public:
    virtual ~ScreenBackend() = default;
    virtual SIZE PrimarySize() const = 0;
    // Logical pixels per inch, as fonts are scaled by.
    virtual int PixelsPerInch() const = 0;
};

// Installs the backend; nullptr returns to the real screen.
void SetScreenBackend(const ScreenBackend* backend);
const ScreenBackend& Screen();

}  // namespace platform
