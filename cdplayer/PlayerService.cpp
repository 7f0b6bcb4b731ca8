#include "cdplayer/PlayerService.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "cdplayer/link/PlayerSocket.h"

namespace cdplayer {
namespace {

// A starter that died before its request leaves a player with nothing to do.
constexpr auto kFirstRequestWait = std::chrono::seconds(10);
constexpr int kRequestTimeoutMs = 2000;

PlayerAnswer Carry(Player& player, const PlayerRequest& request) {
    switch (request.kind) {
        case PlayerRequest::Kind::State:
            return {player.Status(true), {}};
        case PlayerRequest::Kind::Play:
            return player.Play(request.from, request.to);
        case PlayerRequest::Kind::Pause:
            return player.Pause();
        case PlayerRequest::Kind::Resume:
            return player.Resume();
        case PlayerRequest::Kind::Stop:
            return player.Stop();
        case PlayerRequest::Kind::Seek:
            return player.Seek(request.from);
    }
    return {std::nullopt, "unknown request"};
}

// Answers one connection; true when it carried a request out.
bool Serve(Player& player, AudioOutput& output, int listening) {
    UniqueFd connection(accept4(listening, nullptr, nullptr, SOCK_CLOEXEC));
    if (!connection || !PeerIsThisUser(connection.Get())) return false;
    const std::optional<std::string> line = ReadLine(connection.Get(), kRequestTimeoutMs);
    if (!line) return false;
    const std::optional<PlayerRequest> request = ParseRequest(*line);
    if (!request) {
        WriteLine(connection.Get(), FormatAnswer({std::nullopt, "not a request: " + *line}));
        return false;
    }
    const PlayerAnswer answer = Carry(player, *request);
    output.SetRunning(answer.status ? answer.status->mode == PlayerMode::Playing
                                    : player.Status(false).mode == PlayerMode::Playing);
    WriteLine(connection.Get(), FormatAnswer(answer));
    return true;
}

}  // namespace

void RunPlayerService(Player& player, AudioOutput& output, int listening, int wake,
                      const PlayerPaths& paths) {
    const auto started = std::chrono::steady_clock::now();
    bool asked = false;
    bool endReached = false;
    for (;;) {
        // Before the first request the player waits for it; after, it lives as long as the play.
        if (asked ? player.Stopped()
                  : std::chrono::steady_clock::now() - started > kFirstRequestWait)
            break;
        pollfd waits[] = {{listening, POLLIN, 0}, {wake, POLLIN, 0}};
        if (poll(waits, 2, 1000) < 0 && errno != EINTR) break;
        if (waits[1].revents & POLLIN) {
            char drained[16];
            while (read(wake, drained, sizeof drained) > 0) {
            }
            endReached = true;
        }
        if (waits[0].revents & POLLIN) asked |= Serve(player, output, listening);
    }
    // The end's last buffers are still on their way to the speakers.
    if (endReached && player.Status(false).mode == PlayerMode::Stopped) output.Drain();
    output.SetRunning(false);
    // The record first: a driver that finds no socket must find the final position.
    PlayerStatus final = player.Status(true);
    final.mode = PlayerMode::Stopped;
    final.underruns = 0;
    if (asked) WriteRecord(paths.record, final);
    unlink(paths.socket.c_str());
}

}  // namespace cdplayer
