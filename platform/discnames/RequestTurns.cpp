#include "platform/discnames/RequestTurns.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QLockFile>
#include <QThread>
#include <algorithm>
#include <string>

#include "cdplayer/link/SourceFile.h"

namespace platform {
namespace {

qint64 LastTurn(const QString& path) {
    try {
        const std::optional<std::string> text = cdplayer::ReadSourceText(path.toStdString(), 64);
        return text ? QByteArray::fromStdString(*text).trimmed().toLongLong() : 0;
    } catch (const cdplayer::SourceFileError&) {
        return 0;  // no file of ours: no turn known
    }
}

// Written in place (a file of twenty bytes, under the lock); a link or a FIFO
// of that name is left alone, as the turns then go unrecorded.
void RecordTurn(const QString& path, qint64 at) {
    const int fd = ::open(path.toLocal8Bit().constData(),
                          O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return;
    struct stat status {};
    const std::string text = std::to_string(at) + '\n';
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ::ftruncate(fd, 0) == 0) {
        // A turn that cannot be recorded only lets the next one come sooner.
        [[maybe_unused]] const ssize_t written = ::write(fd, text.data(), text.size());
    }
    ::close(fd);
}

}  // namespace

RequestTurns::RequestTurns(QString folder, qint64 spacingMs)
    : folder_(std::move(folder)), spacingMs_(spacingMs) {}

void RequestTurns::Take() const {
    QDir().mkpath(folder_);
    const QString stamp = folder_ + QStringLiteral("/lookup-turn");
    QLockFile lock(stamp + QStringLiteral(".lock"));
    const bool locked = lock.lock();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // A turn recorded in the future (a clock set back) or long ago counts as
    // at most one spacing away, so that no wait is longer and no sum overflows.
    const qint64 last = std::clamp(LastTurn(stamp), now - spacingMs_, now);
    const qint64 wait = last + spacingMs_ - now;
    if (wait > 0) QThread::msleep(static_cast<unsigned long>(wait));
    RecordTurn(stamp, QDateTime::currentMSecsSinceEpoch());
    if (locked) lock.unlock();
}

}  // namespace platform
