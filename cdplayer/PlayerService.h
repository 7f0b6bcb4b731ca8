#pragma once
// The player's side of the socket: answers the driver's requests, one per
// connection from a process of the same user, until the play is over.

#include "cdplayer/AudioOutput.h"
#include "cdplayer/Player.h"
#include "cdplayer/link/PlayerFolder.h"

namespace cdplayer {

// What the service waits on besides its requests.
struct ServiceWaits {
    int listening;  // the socket that connections arrive on
    int ended;      // readable when the play reaches its end
    int signals;    // a signalfd of the signals that end the player
};

// Serves requests until the play is over (stopped, moved by a seek, refused,
// at its end, or ended by a signal), or until no request came within a few
// seconds of the start. Keeps the drive's record up to date while it plays,
// so a player that is killed leaves its position behind. At the end writes the
// final record, then removes the socket: a driver that finds no socket finds
// the final position.
void RunPlayerService(Player& player, AudioOutput& output, const ServiceWaits& waits,
                      const PlayerPaths& paths);

}  // namespace cdplayer
