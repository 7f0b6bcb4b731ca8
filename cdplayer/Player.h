#pragma once
// One drive's play: which frames are played, how far the output has got, and
// whether it is paused. The position is counted from the samples handed to the
// output, so a pause or a stop lands on the sample where the sound stopped.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "cdplayer/ReadAhead.h"
#include "cdplayer/SectorSource.h"
#include "cdplayer/link/PlayerMessages.h"

namespace cdplayer {

class Player {
public:
    // `onEnd` is called on the output's thread when a play reaches its end.
    Player(SectorSource& source, std::function<void()> onEnd);

    // Hands the next samples to the output: silence unless playing, and
    // silence for what the reading has not delivered yet (an underrun, once
    // the play's first sample has been heard).
    void Fill(std::uint8_t* out, size_t bytes);

    // The status now; with `takeFault` the fault is handed over and forgotten.
    PlayerStatus Status(bool takeFault);
    // Plays [from, to); refused when the range is empty or reaches outside the disc.
    PlayerAnswer Play(int from, int to);
    // Pauses a play; a paused play stays paused.
    PlayerAnswer Pause();
    // Continues a paused play; a running play goes on.
    PlayerAnswer Resume();
    // Ends the play where it stands.
    PlayerAnswer Stop();
    // Ends the play and puts the position at the frame.
    PlayerAnswer Seek(int frame);
    // Whether nothing plays or waits to go on: before the first play, and
    // after a stop, a seek or the end of a play.
    bool Stopped();

private:
    int PositionLocked() const;
    PlayerAnswer Answer();

    SectorSource& source_;
    std::function<void()> onEnd_;
    ReadAhead readAhead_;
    std::mutex mutex_;
    PlayerMode mode_ = PlayerMode::Stopped;
    int from_ = 0;
    int to_ = 0;
    std::uint64_t played_ = 0;  // bytes of [from_, to_) handed to the output
    long underruns_ = 0;        // gaps in the sound since the player started
    std::string fault_;
};

}  // namespace cdplayer
