#pragma once
// The desktop's URL handling (the default browser, the mail program) as an
// opener. Private to the platform layer.

#include "platform/shell/UrlOpener.h"

namespace platform {

class DesktopUrlOpener : public UrlOpener {
public:
    // Hands the parsed address to Qt's desktop services, which start the
    // handler with the address as one argument, never through a shell; false
    // before the windowing system runs or when the desktop declines.
    bool Open(const std::string& url) override;
};

}  // namespace platform
