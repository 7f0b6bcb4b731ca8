#include "platform/discnames/WebLookup.h"

#include <curl/curl.h>

#include <QThread>
#include <algorithm>
#include <memory>

#include "platform/discnames/CoverImage.h"
#include "platform/discnames/MusicBrainzAnswer.h"

namespace platform {
namespace {

// A 503 (the server's rate limit or load) is asked again this often at most,
// waiting twice as long each time or as long as Retry-After says.
constexpr int kAttempts = 4;
constexpr int kLongestWaitSeconds = 60;
constexpr long kMostRedirects = 5;

struct Reply {
    int status = 0;   // 0: no whole answer (no network, the deadline passed)
    QByteArray body;  // empty when larger than its limit
    int retryAfterSeconds = 0;
};

struct Download {
    QByteArray body;
    qint64 limit = 0;
    bool tooLarge = false;
};

size_t Receive(char* data, size_t size, size_t count, void* context) {
    Download& download = *static_cast<Download*>(context);
    const qint64 bytes = static_cast<qint64>(size * count);
    if (download.body.size() + bytes > download.limit) {
        download.tooLarge = true;
        return 0;  // ends the transfer
    }
    download.body.append(data, bytes);
    return size * count;
}

using Curl = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using Headers = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// One GET under one deadline, its body read as it arrives and given up past
// `limit`. Only the User-Agent and Accept go with it: no language, no cookie,
// no proxy (the environment's included).
Reply Get(const QString& url, const LookupSettings& settings, const char* accept, qint64 limit) {
    const Curl curl(curl_easy_init(), curl_easy_cleanup);
    const Headers headers(curl_slist_append(nullptr, (std::string("Accept: ") + accept).c_str()),
                          curl_slist_free_all);
    Reply reply;
    if (!curl || !headers) return reply;
    Download download{{}, limit};
    const QByteArray address = url.toUtf8();
    // A redirect (the Cover Art Archive's, to the Internet Archive) stays on
    // the web, and on https when the request was.
    const char* redirects = url.startsWith(QLatin1String("https:")) ? "https" : "http,https";
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, address.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, redirects);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMostRedirects);
    curl_easy_setopt(handle, CURLOPT_PROXY, "");
    curl_easy_setopt(handle, CURLOPT_USERAGENT, settings.userAgent.constData());
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.timeoutMs));
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &download);
    const CURLcode result = curl_easy_perform(handle);
    const bool tooLarge = download.tooLarge || result == CURLE_FILESIZE_EXCEEDED;
    if (result != CURLE_OK && !tooLarge) return reply;
    long status = 0;
    curl_off_t retryAfter = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(handle, CURLINFO_RETRY_AFTER, &retryAfter);
    reply.status = static_cast<int>(status);
    reply.retryAfterSeconds =
        static_cast<int>(std::clamp<curl_off_t>(retryAfter, 0, kLongestWaitSeconds));
    if (!tooLarge) reply.body = std::move(download.body);
    return reply;
}

Reply AskMusicBrainz(const QString& url, const LookupSettings& settings) {
    const RequestTurns turns(settings.turnsFolder, settings.spacingMs);
    Reply reply;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        turns.Take();
        reply = Get(url, settings, "application/json", kLargestNamesAnswer);
        if (reply.status != 503) break;
        const int wait = std::clamp(reply.retryAfterSeconds, 1 << attempt, kLongestWaitSeconds);
        QThread::sleep(static_cast<unsigned long>(wait));
    }
    return reply;
}

}  // namespace

LookupSettings LookupSettingsFromEnvironment(const QString& turnsFolder) {
    LookupSettings settings;
    settings.musicBrainzBase =
        qEnvironmentVariable("SPINDO_MUSICBRAINZ_URL", QStringLiteral("https://musicbrainz.org"));
    settings.coverArtBase =
        qEnvironmentVariable("SPINDO_COVERART_URL", QStringLiteral("https://coverartarchive.org"));
    settings.userAgent = QByteArrayLiteral("Spindo/" SPINDO_VERSION " ( " SPINDO_HOMEPAGE " )");
    bool valid = false;
    const int timeout = qEnvironmentVariableIntValue("SPINDO_LOOKUP_TIMEOUT_MS", &valid);
    if (valid && timeout > 0) settings.timeoutMs = timeout;
    const int spacing = qEnvironmentVariableIntValue("SPINDO_LOOKUP_SPACING_MS", &valid);
    if (valid && spacing >= 0) settings.spacingMs = spacing;
    settings.turnsFolder = turnsFolder;
    return settings;
}

LookupResult LookUpDisc(const AudioToc& toc, const std::string& discId,
                        const LookupSettings& settings) {
    LookupResult result;
    const QString names = settings.musicBrainzBase + QStringLiteral("/ws/2/discid/") +
                          QString::fromStdString(discId) +
                          QStringLiteral("?inc=artist-credits+recordings&fmt=json");
    const Reply answer = AskMusicBrainz(names, settings);
    // An unknown disc is known to be unknown; anything else but an answer may pass.
    result.lasting = answer.status == 200 || answer.status == 404;
    if (answer.status != 200) return result;
    result.names = NamesFromAnswer(answer.body, toc, discId);
    if (!result.names) return result;

    // The release MBID has been checked: it cannot change the address's path.
    const QString cover = settings.coverArtBase + QStringLiteral("/release/") +
                          QString::fromStdString(result.names->releaseId) +
                          QStringLiteral("/front-250");
    const Reply image = Get(cover, settings, "image/png, image/jpeg", kLargestCover);
    if (image.status == 200 && IsAcceptableCover(image.body))
        result.cover = image.body;
    else if (image.status == 0 || image.status >= 500)
        result.lasting = false;
    return result;
}

}  // namespace platform
