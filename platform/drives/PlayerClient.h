#pragma once
// The CD-audio driver's side of a drive's digital player, the program
// spindo-cdplayer: it finds the running player through the drive's socket in
// the user's private folder, starts one when a play needs it, and keeps the
// drive's record (its position and unreported fault) while none runs.
//
// A player that does not answer within half a second is reported once through
// the application's error report ("The CD player does not answer"). From then
// on looks at the drive (DriveLook) do not ask it, but each other opening of
// the drive (a key) asks it again, once; the next Stop kills it and the next
// Play replaces it unless it answers again. A refused connection is tried
// again within that half second: a running player may have a full queue. A player
// that plays without sound says so through the same report, once, on the play
// that started it.

#include <optional>
#include <string>

#include "cdplayer/link/PlayerFolder.h"
#include "cdplayer/link/PlayerMessages.h"

namespace platform {

class PlayerClient {
public:
    // Throws DriveError (Failed) when the private folder cannot be used.
    explicit PlayerClient(std::string source);

    // The running player's answer; nothing when no player runs for the drive
    // or it does not answer within half a second. Throws DriveError (Failed) when the player
    // answers with nonsense.
    std::optional<cdplayer::PlayerAnswer> Ask(const cdplayer::PlayerRequest& request);
    // Asks the running player, starting one first when none runs or the
    // running one does not answer; throws DriveError (Failed) with the reason
    // when none can be started.
    cdplayer::PlayerAnswer AskStarting(const cdplayer::PlayerRequest& request);

    // Kills the drive's player when it is one that does not answer.
    void EndSilentPlayer();

    // The record while no player runs; a drive with none stands stopped at `start`.
    cdplayer::PlayerStatus Record(int start) const;
    // Replaces the record; throws DriveError (Failed) when it cannot be written.
    void SetRecord(const cdplayer::PlayerStatus& status) const;

private:
    // Starts a player and waits until it listens; returns what it has to tell
    // the user (empty when nothing). Throws DriveError (Failed).
    std::string Start();
    // Sends the request line to the running player and returns its answer
    // line: tries a refused connection again until the half second is up;
    // marks the player silent when it keeps refusing or does not answer.
    std::optional<std::string> Exchange(const std::string& request);
    // Marks the running player silent, reported once.
    void Silenced();

    std::string source_;
    cdplayer::PlayerPaths paths_;
    bool askedSilent_ = false;  // a silent player was asked again through this opening
};

// While one lives on this thread, the drive's openings only look at it, as the
// desktop's media controls do, often and unasked: a silent player is not
// asked again, so no look waits for it.
class DriveLook {
public:
    DriveLook();
    ~DriveLook();
    DriveLook(const DriveLook&) = delete;
    DriveLook& operator=(const DriveLook&) = delete;
};

// Whether a DriveLook lives on this thread: a look leaves an unreported fault
// for the next key's status query.
bool Looking();

// What a request meets on its way to the player, told so that a test can
// count it, or let another program in at the worst moment.
enum class PlayerStep {
    PlayerListening,  // the player this program started listens; its request is not yet sent
    AnswerMissed,     // a player took the request and did not answer in time
};

// Told of each step on the thread that makes it. None is set by default.
using PlayerStepObserver = void (*)(PlayerStep step);
void SetPlayerStepObserver(PlayerStepObserver observer);

// The player program: beside this program's executable, or at its place
// relative to it (libexec/spindo beside bin); empty when it is in neither.
std::string PlayerProgram();

}  // namespace platform
