/*
 * Plays a range of sectors by counting the bytes handed out. Play sets the range and restarts the
 * read-ahead, the output's thread draws from it through Fill, and the position, the end and the
 * underruns all follow from played_. The mutex keeps mode, range and count consistent between that
 * thread and the commands. Status takes it too, so each command leaves its locked block before
 * calling Answer.
 */
#include "cdplayer/Player.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace cdplayer {
namespace {

// Four seconds read ahead, a third of a second at a time.
constexpr int kReadAheadSectors = 4 * kFramesPerSecond;
constexpr int kChunkSectors = 25;

// Joins texts as "first; second" and ignores an empty one.
void AddFault(std::string& fault, const std::string& more) {
    if (more.empty()) return;
    fault += (fault.empty() ? "" : "; ") + more;
}

}  // namespace

Player::Player(SectorSource& source, std::function<void()> onEnd)
    : source_(source),
      onEnd_(std::move(onEnd)),
      readAhead_(source, kReadAheadSectors, kChunkSectors) {}

void Player::Fill(std::uint8_t* out, size_t bytes) {
    bool ended = false;
    size_t given = 0;
    {
        std::lock_guard lock(mutex_);
        if (mode_ == PlayerMode::Playing) {
            // With 2352-byte sectors, 75 of them hold 176400 bytes. After 21 buffers of 8192
            // bytes, 4368 are left, so the next buffer gets those and 3824 bytes of silence, and
            // the play ends.
            const std::uint64_t left =
                static_cast<std::uint64_t>(to_ - from_) * kSectorBytes - played_;
            const size_t wanted = static_cast<size_t>(std::min<std::uint64_t>(bytes, left));
            given = readAhead_.Take(out, wanted);
            played_ += given;
            if (given == left) {
                mode_ = PlayerMode::Stopped;
                ended = true;
                AddFault(fault_, readAhead_.TakeFailures());
            } else if (given < wanted && (given > 0 || played_ > 0)) {
                // Silence before a play's first sample only delays its start; after
                // it, the silence is a gap in the music.
                ++underruns_;
            }
        }
    }
    // Whatever was not given becomes silence, which covers paused and stopped modes as well as
    // gaps.
    std::memset(out + given, 0, bytes - given);
    // Called after the mutex is released, so the handler may call the player's own methods.
    if (ended && onEnd_) onEnd_();
}

int Player::PositionLocked() const { return from_ + static_cast<int>(played_ / kSectorBytes); }

PlayerStatus Player::Status(bool takeFault) {
    const std::string failures = readAhead_.TakeFailures();
    std::lock_guard lock(mutex_);
    AddFault(fault_, failures);
    PlayerStatus status{mode_, PositionLocked(), underruns_, {}};
    // Taking the fault empties it, so it is reported once; Answer leaves it in place for a later
    // call.
    if (takeFault) status.fault = std::exchange(fault_, {});
    return status;
}

PlayerAnswer Player::Answer() { return {Status(false), {}}; }

PlayerAnswer Player::Play(int from, int to) {
    if (from >= to) return {std::nullopt, "There is nothing to play there"};
    // The end is exclusive, so a range may end exactly at the lead-out.
    if (from < 0 || to > source_.LeadOut())
        return {std::nullopt,
                "The play reaches outside the disc, which ends at " + DiscTime(source_.LeadOut())};
    {
        std::lock_guard lock(mutex_);
        // Restarted under the mutex, so that Fill cannot count samples of the new range against
        // the old one.
        readAhead_.Restart(from, to);
        from_ = from;
        to_ = to;
        played_ = 0;
        mode_ = PlayerMode::Playing;
    }
    return Answer();
}

PlayerAnswer Player::Pause() {
    {
        std::lock_guard lock(mutex_);
        if (mode_ == PlayerMode::Stopped) return {std::nullopt, "The disc is not playing"};
        mode_ = PlayerMode::Paused;
    }
    return Answer();
}

PlayerAnswer Player::Resume() {
    {
        std::lock_guard lock(mutex_);
        if (mode_ == PlayerMode::Stopped) return {std::nullopt, "The disc is not paused"};
        mode_ = PlayerMode::Playing;
    }
    return Answer();
}

PlayerAnswer Player::Stop() {
    {
        std::lock_guard lock(mutex_);
        // Range and count stay, so the position remains where the play stopped.
        mode_ = PlayerMode::Stopped;
    }
    return Answer();
}

PlayerAnswer Player::Seek(int frame) {
    {
        std::lock_guard lock(mutex_);
        mode_ = PlayerMode::Stopped;
        // An empty range with nothing played makes the position equal the frame; being stopped, it
        // cannot be resumed, only played anew.
        from_ = to_ = frame;
        played_ = 0;
    }
    return Answer();
}

bool Player::Stopped() {
    std::lock_guard lock(mutex_);
    return mode_ == PlayerMode::Stopped;
}

}  // namespace cdplayer
