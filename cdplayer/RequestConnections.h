#pragma once
// The connections of the player's socket that have not yet sent their request
// line. They are read side by side as their bytes arrive, so a client that
// connects and sends nothing (or half a line) never holds up the others; it is
// dropped when its time is up.

#include <poll.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "cdplayer/link/PlayerSocket.h"

namespace cdplayer {

class RequestConnections {
public:
    using Clock = std::chrono::steady_clock;
    // Answers a complete request line; the returned line goes back to its sender.
    using Answerer = std::function<std::string(const std::string& line)>;

    // Each connection has `patience` to send its whole line.
    explicit RequestConnections(Clock::duration patience);

    // Accepts what waits on the listening socket, from this user only.
    void Accept(int listening);
    // The connections to wait on, appended to `waits`, first at `first`.
    void AddWaits(std::vector<pollfd>& waits) const;
    // Reads what `waits[first..]` says arrived, answers complete lines and
    // drops connections that hung up, overran or ran out of time.
    void Serve(const std::vector<pollfd>& waits, size_t first, const Answerer& answer);
    // Milliseconds until the first connection runs out of time; `longest` when none waits.
    int MillisecondsLeft(int longest) const;

private:
    struct Pending {
        UniqueFd fd;
        std::string received;
        Clock::time_point deadline;
    };

    Clock::duration patience_;
    std::vector<Pending> pending_;
};

}  // namespace cdplayer
