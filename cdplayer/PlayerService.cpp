#include "cdplayer/PlayerService.h"

#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <vector>

#include "cdplayer/RequestConnections.h"

namespace cdplayer {
namespace {

using Clock = std::chrono::steady_clock;

// A starter that died before its play leaves a player with nothing to do.
constexpr auto kFirstRequestWait = std::chrono::seconds(10);
// A client sends its line at once; one that does not is dropped after this.
constexpr auto kRequestPatience = std::chrono::seconds(2);
// How often a playing player refreshes the drive's record.
constexpr auto kRecordInterval = std::chrono::seconds(1);
constexpr int kLongestWaitMs = 1000;

PlayerAnswer Carry(Player& player, const PlayerRequest& request) {
    switch (request.kind) {
        case PlayerRequest::Kind::State:
            return {player.Status(true), {}};
        case PlayerRequest::Kind::Look:
            return {player.Status(false), {}};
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

// What the service has been asked so far.
struct Asked {
    // A play was asked for: from now on the player lives as long as the play.
    // Other requests may come first, from programs that meet the player while
    // its starter's play is on its way; they are answered and the player waits on.
    bool play = false;
    bool moved = false;  // a play or seek was carried out: the drive's record is ours to keep
};

std::string Answer(Player& player, AudioOutput& output, const std::string& line, Asked& asked) {
    const std::optional<PlayerRequest> request = ParseRequest(line);
    if (!request) return FormatAnswer({std::nullopt, "not a request: " + line});
    const PlayerAnswer answer = Carry(player, *request);
    asked.play |= request->kind == PlayerRequest::Kind::Play;
    asked.moved |= answer.status && (request->kind == PlayerRequest::Kind::Play ||
                                     request->kind == PlayerRequest::Kind::Seek);
    output.SetRunning(answer.status ? answer.status->mode == PlayerMode::Playing
                                    : player.Status(false).mode == PlayerMode::Playing);
    return FormatAnswer(answer);
}

void Drain(int fd) {
    char drained[256];
    while (read(fd, drained, sizeof drained) > 0) {
    }
}

// The record of a drive whose player is gone: stopped where the play stood.
PlayerStatus AsRecord(PlayerStatus status) {
    status.mode = PlayerMode::Stopped;
    status.underruns = 0;
    return status;
}

}  // namespace

void RunPlayerService(Player& player, AudioOutput& output, const ServiceWaits& waits,
                      const PlayerPaths& paths) {
    const auto started = Clock::now();
    RequestConnections connections(kRequestPatience);
    Asked asked;
    bool endReached = false;
    auto recorded = started;
    int recordedPosition = -1;
    for (;;) {
        // Before the first play the player waits for it; after, it lives as long as the play.
        if (asked.play ? player.Stopped() : Clock::now() - started > kFirstRequestWait) break;
        std::vector<pollfd> polled = {
            {waits.listening, POLLIN, 0}, {waits.ended, POLLIN, 0}, {waits.signals, POLLIN, 0}};
        connections.AddWaits(polled);
        if (poll(polled.data(), polled.size(), connections.MillisecondsLeft(kLongestWaitMs)) < 0 &&
            errno != EINTR)
            break;
        if (polled[1].revents & POLLIN) {
            Drain(waits.ended);
            endReached = true;
        }
        if (polled[2].revents & POLLIN) {
            // The session ends: the play stops where it stands, as at a Stop.
            signalfd_siginfo ignored;
            while (read(waits.signals, &ignored, sizeof ignored) > 0) {
            }
            player.Stop();
            break;
        }
        connections.Serve(polled, 3, [&](const std::string& line) {
            return Answer(player, output, line, asked);
        });
        if (polled[0].revents & POLLIN) connections.Accept(waits.listening);
        if (asked.moved && Clock::now() - recorded >= kRecordInterval) {
            const PlayerStatus now = AsRecord(player.Status(false));
            if (now.position != recordedPosition) WriteRecord(paths.record, now);
            recordedPosition = now.position;
            recorded = Clock::now();
        }
    }
    // The end's last buffers are still on their way to the speakers.
    if (endReached && player.Status(false).mode == PlayerMode::Stopped) output.Drain();
    output.SetRunning(false);
    // The record first: a driver that finds no socket must find the final position.
    if (asked.moved) WriteRecord(paths.record, AsRecord(player.Status(true)));
    unlink(paths.socket.c_str());
}

}  // namespace cdplayer
