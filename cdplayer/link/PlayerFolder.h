#pragma once
// Where a drive's digital player and the CD-audio driver meet: a folder private
// to the user under $XDG_RUNTIME_DIR, holding for each drive the player's
// socket, the lock that keeps it to one player, the lock that starters take
// while they start one, and the drive's record while no player runs.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace cdplayer {

class PlayerFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PlayerPaths {
    std::filesystem::path socket;  // the running player listens here
    std::filesystem::path life;    // held by the running player, holding its process id
    std::filesystem::path start;   // held by a starter while it starts a player
    std::filesystem::path record;  // position and unreported fault while no player runs
};

// The folder "$XDG_RUNTIME_DIR/spindo" (or "/tmp/spindo-<uid>" without that
// setting), created mode 0700 when missing. Throws PlayerFolderError when it is
// not a folder of this user's that only this user can reach.
std::filesystem::path PlayerFolder();

// Throws PlayerFolderError unless the folder is a real folder (no link) owned
// by this user with no access for group or others.
void CheckPrivateFolder(const std::filesystem::path& folder);

// The paths of the player for a drive or image source, inside the folder.
PlayerPaths PlayerPathsFor(const std::filesystem::path& folder, const std::string& source);

}  // namespace cdplayer
