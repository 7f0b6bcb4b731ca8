#pragma once
// Spaces the web service requests of every lookup program of this user: the
// time of the last turn taken is kept in a small file, read and written under
// a lock that is held only while a turn is taken, never during a transfer.

#include <QString>

namespace platform {

// MusicBrainz asks for at most one request a second from each client.
inline constexpr qint64 kRequestSpacingMs = 1000;

class RequestTurns {
public:
    // `folder` holds the turns' files and is made when missing.
    explicit RequestTurns(QString folder, qint64 spacingMs = kRequestSpacingMs);

    // Waits until `spacingMs` have passed since the last turn that any
    // lookup took (never longer, whatever the file says), then takes one.
    void Take() const;

private:
    QString folder_;
    qint64 spacingMs_;
};

}  // namespace platform
