#pragma once
// The player's side of the socket: answers the driver's requests, one per
// connection from a process of the same user, until the play is over.

#include "cdplayer/AudioOutput.h"
#include "cdplayer/Player.h"
#include "cdplayer/link/PlayerFolder.h"

namespace cdplayer {

// Serves requests on `listening` until the play is over (stopped, moved by a
// seek, refused, or at its end), or until no request came within a few
// seconds of the start. `wake` becomes readable when the play reaches its end. Then
// writes the drive's record and removes the socket.
void RunPlayerService(Player& player, AudioOutput& output, int listening, int wake,
                      const PlayerPaths& paths);

}  // namespace cdplayer
