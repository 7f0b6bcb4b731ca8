#pragma once
// The CD-audio driver's side of a drive's digital player, the program
// spindo-cdplayer: it finds the running player through the drive's socket in
// the user's private folder, starts one when a play needs it, and keeps the
// drive's record (its position and unreported fault) while none runs.

#include <optional>
#include <string>

#include "cdplayer/link/PlayerFolder.h"
#include "cdplayer/link/PlayerMessages.h"

namespace platform {

class PlayerClient {
public:
    // Throws DriveError (Failed) when the private folder cannot be used.
    explicit PlayerClient(std::string source);

    // The running player's answer; nothing when no player runs for the drive.
    // Throws DriveError (Failed) when the player answers with nonsense.
    std::optional<cdplayer::PlayerAnswer> Ask(const cdplayer::PlayerRequest& request);
    // Asks the running player, starting one first when none runs; throws
    // DriveError (Failed) with the reason when none can be started.
    cdplayer::PlayerAnswer AskStarting(const cdplayer::PlayerRequest& request);

    // The record while no player runs; a drive with none stands stopped at `start`.
    cdplayer::PlayerStatus Record(int start) const;
    // Replaces the record; throws DriveError (Failed) when it cannot be written.
    void SetRecord(const cdplayer::PlayerStatus& status) const;

private:
    // Starts a player and waits until it listens; throws DriveError (Failed).
    void Start();

    std::string source_;
    cdplayer::PlayerPaths paths_;
};

// The player program: beside this program's executable, or at its place
// relative to it (libexec/spindo beside bin); empty when it is in neither.
std::string PlayerProgram();

}  // namespace platform
