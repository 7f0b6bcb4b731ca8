#include "platform/drives/DigitalDrive.h"

#include <algorithm>
#include <optional>

namespace platform {
namespace {

using cdplayer::PlayerMode;
using cdplayer::PlayerRequest;

DriveMode ModeOf(PlayerMode mode) {
    switch (mode) {
        case PlayerMode::Playing:
            return DriveMode::Playing;
        case PlayerMode::Paused:
            return DriveMode::Paused;
        case PlayerMode::Stopped:
            break;
    }
    return DriveMode::Stopped;
}

}  // namespace

DigitalDrive::DigitalDrive(const std::string& source, std::unique_ptr<CdDrive> disc, bool hasDoor)
    : disc_(std::move(disc)), hasDoor_(hasDoor), player_(source), recorded_(source) {}

bool DigitalDrive::CanEject() { return disc_->CanEject(); }

DiscToc DigitalDrive::ReadToc() { return disc_->ReadToc(); }

DiscText DigitalDrive::ReadCdText() { return disc_->ReadCdText(); }

cdplayer::PlayerStatus DigitalDrive::Carry(const cdplayer::PlayerAnswer& answer) {
    if (!answer.status) throw DriveError(DriveFault::NotApplicable, answer.refusal);
    return *answer.status;
}

DriveState DigitalDrive::ReadState() {
    // A look (the desktop's media controls, each second) would swallow the
    // report of what could not be read: it leaves it for the next key's query.
    const bool looking = Looking();
    // A player that answers is playing the disc in the drive. Only without one
    // is the drive asked about its door: a look at the drive waits on the
    // kernel's lock of the device for as long as the player's read holds it.
    std::optional<cdplayer::PlayerAnswer> answer =
        player_.Ask({looking ? PlayerRequest::Kind::Look : PlayerRequest::Kind::State});
    if (!answer && hasDoor_) {
        // The drive's own state tells an open door and a missing disc; its
        // play state means nothing here.
        DriveMode mode = DriveMode::Stopped;
        try {
            mode = disc_->ReadState().mode;
        } catch (const DriveError&) {
        }
        if (mode == DriveMode::Open || mode == DriveMode::NotReady) {
            recorded_.Forget();
            return {mode, 0};
        }
    }
    DiscToc toc;
    try {
        toc = disc_->ReadToc();
    } catch (const DriveError& error) {
        if (error.Fault() == DriveFault::BadTable) return {DriveMode::NotReady, 0};
        throw;
    }
    cdplayer::PlayerStatus status;
    if (answer) {
        status = Carry(*answer);
    } else {
        if (!recorded_.Holds(toc)) recorded_.Forget();
        status = player_.Record(toc.trackStarts.front());
        if (looking) {
            status.fault.clear();
        } else if (!status.fault.empty()) {
            cdplayer::PlayerStatus reported = status;
            reported.fault.clear();
            player_.SetRecord(reported);
        }
    }
    if (!status.fault.empty()) throw DriveError(DriveFault::Failed, status.fault);
    return {ModeOf(status.mode), std::clamp(status.position, toc.trackStarts.front(), toc.leadOut)};
}

void DigitalDrive::Play(int from, int to) {
    recorded_.FileUnder(disc_->ReadToc());
    Carry(player_.AskStarting({PlayerRequest::Kind::Play, from, to}));
}

void DigitalDrive::Seek(int frame) {
    const DiscToc toc = disc_->ReadToc();
    if (frame < toc.trackStarts.front() || frame > toc.leadOut)
        throw DriveError(DriveFault::OutOfRange, "the position lies outside the disc");
    recorded_.FileUnder(toc);
    if (player_.Ask({PlayerRequest::Kind::Seek, frame})) return;
    // With no player to move, only the record's position changes; a fault not yet reported stays
    // in it.
    cdplayer::PlayerStatus status = player_.Record(frame);
    status.position = frame;
    player_.SetRecord(status);
}

void DigitalDrive::Stop() {
    // A player that does not answer may still be heard; Stop is the one way to silence it.
    if (!player_.Ask({PlayerRequest::Kind::Stop})) player_.EndSilentPlayer();
}

void DigitalDrive::AskRunning(PlayerRequest::Kind kind, const char* idle) {
    const auto answer = player_.Ask({kind});
    if (!answer) throw DriveError(DriveFault::NotApplicable, idle);
    Carry(*answer);
}

void DigitalDrive::Pause() { AskRunning(PlayerRequest::Kind::Pause, "the drive is not playing"); }

void DigitalDrive::Resume() { AskRunning(PlayerRequest::Kind::Resume, "the drive is not paused"); }

void DigitalDrive::Eject() {
    // Checked before Stop, so that a refused eject does not interrupt the play.
    if (!disc_->CanEject()) throw DriveError(DriveFault::Unsupported, "the drive cannot eject");
    Stop();
    disc_->Eject();
    // Comes last: when Eject throws, the disc is still taken to be there and its record is kept.
    recorded_.Forget();
}

void DigitalDrive::CloseDoor() { disc_->CloseDoor(); }

}  // namespace platform
