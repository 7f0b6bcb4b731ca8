#pragma once
// Where ShellExecuteA sends the addresses it opens: the desktop, or a test's
// recorder.

#include <string>

namespace platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Opens url, an absolute address that ShellExecuteA has checked; false
    // when nothing could open it.
    virtual bool Open(const std::string& url) = 0;
};

// Installs the opener; nullptr restores the desktop's.
void SetUrlOpener(UrlOpener* opener);
// The installed opener.
UrlOpener& CurrentUrlOpener();

}  // namespace platform
