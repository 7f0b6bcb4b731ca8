#pragma once
// The names of the disc in the current drive, found by the lookup program
// (spindo-discnames, in libexec/spindo) that this starts when a disc appears.
// The program runs on its own, so a slow or absent network never holds the
// panel: its answer arrives through the message loop, or never.

#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

#include "platform/discnames/DiscNames.h"
#include "platform/mpris/CdStatus.h"

namespace platform {

// A lookup that found nothing is started again for the same disc after this
// long, at the next look at the drive.
inline constexpr qint64 kLookupRetryMs = 10 * 60 * 1000;

class DiscNamesLookup : public QObject {
public:
    // `changed` runs when names arrive. `online` tells whether the disc may be
    // looked up on the network; without it only the cache answers.
    DiscNamesLookup(std::function<void()> changed, std::function<bool()> online);
    ~DiscNamesLookup() override;

    // Tells what the drive shows now. Another disc (or none) forgets the names
    // at once and starts a lookup for the new one.
    void Seen(char drive, const CdStatus& status);
    // The names of the disc last seen; nullptr while none are known.
    const DiscNames* Names() const { return names_ ? &*names_ : nullptr; }

private:
    using DiscKey = std::tuple<char, int, std::int64_t>;

    void Start(char drive);
    void Finished(QProcess* process, int exitCode, QProcess::ExitStatus status);
    void StopRunning();

    std::function<void()> changed_;
    std::function<bool()> online_;
    std::optional<DiscKey> disc_;
    std::optional<DiscNames> names_;
    QProcess* running_ = nullptr;
    QElapsedTimer failedAt_;  // valid after a lookup of this disc found nothing
};

}  // namespace platform
