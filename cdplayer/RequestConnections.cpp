/*
 * Gathers request lines from non-blocking connections inside a poll loop that the caller runs.
 * AddWaits lists the pending connections, MillisecondsLeft bounds the poll, and Serve matches the
 * poll's results to pending_ by index. Accept therefore has to come after Serve: it may erase the
 * first connection, which would shift the indexes.
 */
#include "cdplayer/RequestConnections.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

namespace cdplayer {
namespace {

// Requests are a few words; more is not a request.
constexpr size_t kLongestLine = 4096;
// Beyond this many silent connections the oldest gives way to a new one.
constexpr size_t kMostPending = 16;

}  // namespace

RequestConnections::RequestConnections(Clock::duration patience) : patience_(patience) {}

void RequestConnections::Accept(int listening) {
    for (;;) {
        UniqueFd connection(accept4(listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!connection) {
            // Other errors end the round, among them the EAGAIN that says no connection is
            // waiting.
            if (errno == EINTR) continue;
            return;
        }
        if (!PeerIsThisUser(connection.Get())) continue;
        // All connections get the same patience, so the first is the oldest and the nearest to its
        // deadline.
        if (pending_.size() >= kMostPending) pending_.erase(pending_.begin());
        pending_.push_back({std::move(connection), {}, Clock::now() + patience_});
    }
}

void RequestConnections::AddWaits(std::vector<pollfd>& waits) const {
    for (const Pending& connection : pending_) waits.push_back({connection.fd.Get(), POLLIN, 0});
}

void RequestConnections::Serve(const std::vector<pollfd>& waits, size_t first,
                               const Answerer& answer) {
    const auto now = Clock::now();
    // `waits` lists the connections as they were when the poll began.
    for (size_t i = 0; i < pending_.size() && first + i < waits.size(); ++i) {
        Pending& connection = pending_[i];
        // Even when time is up, a line completed by this round's bytes is still answered below.
        bool done = now > connection.deadline;
        if (waits[first + i].revents) {
            char buffer[512];
            const ssize_t got = recv(connection.fd.Get(), buffer, sizeof buffer, 0);
            if (got > 0) {
                connection.received.append(buffer, static_cast<size_t>(got));
            } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                done = true;
            }
        }
        const auto end = connection.received.find('\n');
        // One line per connection: what follows the first line break is ignored.
        if (end != std::string::npos) {
            WriteLine(connection.fd.Get(), answer(connection.received.substr(0, end)));
            done = true;
        } else if (connection.received.size() > kLongestLine) {
            done = true;
        }
        // Only emptied here and erased after the loop, so that the indexes keep matching `waits`.
        if (done) connection.fd = UniqueFd();
    }
    std::erase_if(pending_, [](const Pending& connection) { return !connection.fd; });
}

int RequestConnections::MillisecondsLeft(int longest) const {
    auto left = std::chrono::milliseconds(longest);
    const auto now = Clock::now();
    for (const Pending& connection : pending_)
        left = std::min(left, std::chrono::ceil<std::chrono::milliseconds>(
                                  std::max(connection.deadline - now, Clock::duration::zero())));
    return static_cast<int>(left.count());
}

}  // namespace cdplayer
