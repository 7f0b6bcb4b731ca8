#pragma once
// Screens as a test names them, the primary first, installed for the object's
// lifetime in place of the real ones.

#include <utility>
#include <vector>

#include "platform/window/Screen.h"

namespace testing_support {

constexpr RECT kClassicScreen{0, 0, 1024, 768};

class FixedScreens : public platform::ScreenBackend {
public:
    explicit FixedScreens(std::vector<platform::MonitorArea> screens = {{kClassicScreen,
                                                                         kClassicScreen}})
        : monitors(std::move(screens)) {
        platform::SetScreenBackend(this);
    }
    ~FixedScreens() override { platform::SetScreenBackend(nullptr); }
    FixedScreens(const FixedScreens&) = delete;
    FixedScreens& operator=(const FixedScreens&) = delete;

    SIZE PrimarySize() const override {
        const RECT& r = monitors.front().monitor;
        return SIZE{r.right - r.left, r.bottom - r.top};
    }
    int PixelsPerInch() const override { return 96; }
    std::vector<platform::MonitorArea> Monitors() const override { return monitors; }

    std::vector<platform::MonitorArea> monitors;
};

}  // namespace testing_support
