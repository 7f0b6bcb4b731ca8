#pragma once
// Where the player's audio sectors come from: a CD drive or a disc image.

#include <cstdint>
#include <string>

#include "cdplayer/link/DiscTime.h"

namespace cdplayer {

constexpr int kSectorBytes = 2352;  // 588 stereo samples of 16 bits
constexpr int kFramesPerSecond = 75;

class SectorSource {
public:
    virtual ~SectorSource() = default;
    // Reads `count` sectors from frame `lsn` on into `out`; false when any of
    // them cannot be read (what `out` then holds is undefined).
    virtual bool Read(int lsn, int count, std::uint8_t* out) = 0;
    // The frame just after the disc's last; no play reaches beyond it.
    virtual int LeadOut() const = 0;
};

}  // namespace cdplayer
