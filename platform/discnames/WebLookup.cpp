/*
 * Looks a disc up in two steps, first its names and then the front cover of the release they name,
 * and blocks the caller until both are done. Requests go through Get, which waits in a local event
 * loop; those for names are also spaced by RequestPacer and repeated on a 503. LookUpDisc notes in
 * the result's lasting flag whether the outcome can be relied on later or came from a failure that
 * may pass.
 */
#include "platform/discnames/WebLookup.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLockFile>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QUrl>
#include <algorithm>

#include "platform/discnames/MusicBrainzAnswer.h"

namespace platform {
namespace {

// MusicBrainz asks for at most one request a second from each client.
constexpr qint64 kRequestSpacingMs = 1000;
// A 503 (the server's rate limit or load) is asked again this often at most,
// waiting twice as long each time or as long as Retry-After says.
constexpr int kAttempts = 4;
constexpr int kLongestWaitSeconds = 60;
// A larger picture is dropped, and the names go without a cover.
constexpr qint64 kLargestCover = 4 * 1024 * 1024;

struct Reply {
    int status = 0;  // 0: no answer at all
    QByteArray body;
    int retryAfterSeconds = 0;
};

Reply Get(QNetworkAccessManager& network, const QUrl& url, const LookupSettings& settings,
          const char* accept) {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, settings.userAgent);
    request.setRawHeader("Accept", accept);
    request.setTransferTimeout(settings.timeoutMs);
    QNetworkReply* reply = network.get(request);
    QEventLoop loop;
    // A transfer that times out is aborted and emits finished too, which ends the loop.
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    Reply answer;
    // Without an HTTP response the attribute is unset and converts to 0.
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    // Only the form in seconds is read; a missing header or an HTTP date gives 0, and
    // AskMusicBrainz then falls back on its own shortest wait.
    answer.retryAfterSeconds = reply->rawHeader("Retry-After").toInt();
    reply->deleteLater();
    return answer;
}

// Spaces the web service requests of every lookup program of this user: the
// time of the last one is kept in a file, read and written under a lock.
class RequestPacer {
public:
    explicit RequestPacer(const QString& folder)
        : stamp_(folder + QStringLiteral("/last-request")),
          lock_(folder + QStringLiteral("/last-request.lock")) {
        QDir().mkpath(folder);
        // The lock is held until the destructor, so across the whole request. Another program
        // waits here and then reads the time this one has left.
        locked_ = lock_.lock();
        QFile file(stamp_);
        if (!file.open(QIODevice::ReadOnly)) return;
        const qint64 last = file.readAll().trimmed().toLongLong();
        const qint64 wait = last + kRequestSpacingMs - QDateTime::currentMSecsSinceEpoch();
        // If the last request ended 300 ms ago, this waits 700 ms. A clock set back puts the
        // stored time in the future, and the cap then keeps the wait to one second.
        if (wait > 0) QThread::msleep(static_cast<unsigned long>(std::min(wait, kRequestSpacingMs)));
    }
    ~RequestPacer() {
        // The time is taken after the request, so the spacing counts from its end, and it is
        // written before the unlock, so that the next holder sees it.
        QFile file(stamp_);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(QByteArray::number(QDateTime::currentMSecsSinceEpoch()));
        if (locked_) lock_.unlock();
    }
    RequestPacer(const RequestPacer&) = delete;
    RequestPacer& operator=(const RequestPacer&) = delete;

private:
    QString stamp_;
    QLockFile lock_;
    bool locked_ = false;
};

Reply AskMusicBrainz(QNetworkAccessManager& network, const QUrl& url,
                     const LookupSettings& settings) {
    Reply reply;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        {
            // The inner block destroys the pacer before the sleep below, so other programs can
            // send requests while this one waits.
            RequestPacer pacer(settings.pacingFolder);
            reply = Get(network, url, settings, "application/json");
        }
        if (reply.status != 503) break;
        // Without Retry-After the waits begin with 1, 2 and 4 seconds. A Retry-After of 10 gives
        // 10, and one of 120 is cut to 60.
        const int wait = std::clamp(reply.retryAfterSeconds, 1 << attempt, kLongestWaitSeconds);
        QThread::sleep(static_cast<unsigned long>(wait));
    }
    return reply;
}

bool IsImage(const QByteArray& bytes) {
    // The bytes themselves decide, not the content type the server states, so an HTML page sent
    // with status 200 does not become a cover.
    return QMimeDatabase().mimeTypeForData(bytes).name().startsWith(QLatin1String("image/"));
}

}  // namespace

LookupSettings LookupSettingsFromEnvironment(const QString& pacingFolder) {
    LookupSettings settings;
    settings.musicBrainzBase = qEnvironmentVariable("SPINDO_MUSICBRAINZ_URL",
                                                    QStringLiteral("https://musicbrainz.org"));
    settings.coverArtBase = qEnvironmentVariable("SPINDO_COVERART_URL",
                                                 QStringLiteral("https://coverartarchive.org"));
    settings.userAgent = QByteArrayLiteral("Spindo/" SPINDO_VERSION " ( " SPINDO_HOMEPAGE " )");
    bool valid = false;
    const int timeout = qEnvironmentVariableIntValue("SPINDO_LOOKUP_TIMEOUT_MS", &valid);
    // An unset variable, a text that is no number, zero and negative values all leave the default
    // timeout in place.
    if (valid && timeout > 0) settings.timeoutMs = timeout;
    settings.pacingFolder = pacingFolder;
    return settings;
}

LookupResult LookUpDisc(const AudioToc& toc, const std::string& discId,
                        const LookupSettings& settings) {
    QNetworkAccessManager network;
    LookupResult result;
    const QUrl names(settings.musicBrainzBase + QStringLiteral("/ws/2/discid/") +
                     QString::fromStdString(discId) +
                     QStringLiteral("?inc=artist-credits+recordings&fmt=json"));
    const Reply answer = AskMusicBrainz(network, names, settings);
    // An unknown disc is known to be unknown; anything else but an answer may pass.
    result.lasting = answer.status == 200 || answer.status == 404;
    if (answer.status != 200) return result;
    result.names = NamesFromAnswer(answer.body, toc, discId);
    if (!result.names) return result;

    const QUrl cover(settings.coverArtBase + QStringLiteral("/release/") +
                     QString::fromStdString(result.names->releaseId) + QStringLiteral("/front-250"));
    // The cover is asked for once and without the pacer, which spaces only the MusicBrainz
    // requests.
    const Reply image = Get(network, cover, settings, "image/*");
    // A 404 leaves lasting true, since a release may simply have no front cover. No answer or a
    // server error clears it while the names are still returned, as the cover may be there another
    // time.
    if (image.status == 200 && image.body.size() <= kLargestCover && IsImage(image.body))
        result.cover = image.body;
    else if (image.status == 0 || image.status >= 500)
        result.lasting = false;
    return result;
}

}  // namespace platform
