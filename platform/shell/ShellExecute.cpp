#include <strings.h>

#include <QStringList>
#include <QUrl>
#include <QUrlQuery>
#include <cstdint>

#include "platform/shell/ShellAPI.h"
#include "platform/shell/UrlOpener.h"

namespace {

constexpr int kOpened = 42;

HINSTANCE Result(int code) { return reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(code)); }

// A mail program may act on header fields beyond the message's recipients and
// text (attaching a local file, for one), so only those pass.
bool HasOnlyPlainMailFields(const QUrl& url) {
    static const QStringList plain{"to", "cc", "bcc", "subject", "body"};
    const auto items = QUrlQuery(url).queryItems();
    for (const auto& item : items)
        if (!plain.contains(item.first, Qt::CaseInsensitive)) return false;
    return true;
}

// 0 when url may be opened, else the error code.
int CheckAddress(const QUrl& url) {
    if (!url.isValid() || url.isRelative()) return SE_ERR_FNF;
    const QString scheme = url.scheme().toLower();
    if (scheme == "http" || scheme == "https") return url.host().isEmpty() ? SE_ERR_FNF : 0;
    if (scheme == "mailto") return HasOnlyPlainMailFields(url) ? 0 : SE_ERR_ACCESSDENIED;
    return SE_ERR_ACCESSDENIED;
}

}  // namespace

HINSTANCE ShellExecuteA(HWND, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR, LPCSTR, int) {
    if (lpOperation && *lpOperation && strcasecmp(lpOperation, "open") != 0)
        return Result(SE_ERR_NOASSOC);
    if (!lpFile || !*lpFile) return Result(SE_ERR_FNF);
    const QUrl url(QString::fromLatin1(lpFile), QUrl::StrictMode);
    if (const int error = CheckAddress(url)) return Result(error);
    if (!platform::CurrentUrlOpener().Open(lpFile)) return Result(SE_ERR_NOASSOC);
    return Result(kOpened);
}
