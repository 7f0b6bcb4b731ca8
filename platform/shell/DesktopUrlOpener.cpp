#include "platform/shell/DesktopUrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

bool DesktopUrlOpener::Open(const std::string& url) {
    const QUrl parsed(QString::fromLatin1(url.data(), qsizetype(url.size())), QUrl::StrictMode);
    return parsed.isValid() && QDesktopServices::openUrl(parsed);
}

}  // namespace platform
