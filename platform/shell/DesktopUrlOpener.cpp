#include "platform/shell/DesktopUrlOpener.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace platform {

bool DesktopUrlOpener::Open(const std::string& url) {
    // The desktop's services come with the windowing system.
    if (!qGuiApp) return false;
    const QUrl parsed(QString::fromLatin1(url.data(), qsizetype(url.size())), QUrl::StrictMode);
    return parsed.isValid() && QDesktopServices::openUrl(parsed);
}

}  // namespace platform
