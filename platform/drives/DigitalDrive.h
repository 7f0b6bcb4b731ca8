#pragma once
// A drive heard through the sound server rather than its line-out: a disc
// image, or a drive without an analog path to the sound card. The disc's
// table, door and eject stay with the drive's own backend; playing, pausing
// and the play position belong to the drive's player (spindo-cdplayer), which
// goes on playing after this object and its program are gone. While no player
// runs, the drive stands stopped where its record says, as long as the disc
// it was made on is in the drive.
//
// A part of the disc that could not be read is reported once, by the next
// ReadState, as a DriveError (Failed) whose text says what was missed.

#include <memory>
#include <string>

#include "platform/drives/CdDrive.h"
#include "platform/drives/PlayerClient.h"
#include "platform/drives/RecordedDisc.h"

namespace platform {

class DigitalDrive : public CdDrive {
public:
    // `disc` answers for the table and the door; `hasDoor` is false for an image.
    DigitalDrive(const std::string& source, std::unique_ptr<CdDrive> disc, bool hasDoor);

    bool CanEject() override;
    DiscToc ReadToc() override;
    DriveState ReadState() override;
    DiscText ReadCdText() override;
    void Play(int from, int to) override;
    void Seek(int frame) override;
    void Stop() override;
    void Pause() override;
    void Resume() override;
    void Eject() override;
    void CloseDoor() override;

private:
    // The player's status for the request; throws NotApplicable for a refusal.
    cdplayer::PlayerStatus Carry(const cdplayer::PlayerAnswer& answer);
    // Asks the running player; NotApplicable with `idle` when none runs.
    void AskRunning(cdplayer::PlayerRequest::Kind kind, const char* idle);

    std::unique_ptr<CdDrive> disc_;
    bool hasDoor_;
    PlayerClient player_;
    RecordedDisc recorded_;
};

}  // namespace platform
