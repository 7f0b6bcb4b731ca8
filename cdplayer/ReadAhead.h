#pragma once
// Reads the sectors of a play ahead of the output in a thread of its own, so
// that a slow or stalling read does not starve the sound. A read that fails is
// retried sector by sector; a sector that still cannot be read is played as
// silence and remembered, so the play goes on and the failure is reported.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cdplayer/SectorSource.h"

namespace cdplayer {

class ReadAhead {
public:
    // Holds up to `capacitySectors` read ahead, reading `chunkSectors` at a time.
    ReadAhead(SectorSource& source, int capacitySectors, int chunkSectors);
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Drops what was read and reads [from, to) from now on.
    void Restart(int from, int to);
    // Moves up to `bytes` of what was read, in disc order, into `out`; returns
    // how many (fewer when the reading is behind or the range is done).
    size_t Take(std::uint8_t* out, size_t bytes);
    // The sectors that could not be read since the last call, as a text for
    // the user; empty when there were none.
    std::string TakeFailures();

private:
    void Run();
    // Reads the sectors into `out`, retrying one by one and silencing the rest.
    void ReadSectors(int lsn, int count, std::uint8_t* out);
    size_t FreeBytes() const { return ring_.size() - filled_; }

    SectorSource& source_;
    const int chunkSectors_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::uint8_t> ring_;
    size_t head_ = 0;  // the first unread byte
    size_t filled_ = 0;
    int next_ = 0;  // the next sector to read
    int to_ = 0;
    unsigned generation_ = 0;  // changes with every restart; older reads are dropped
    bool quit_ = false;
    int firstFailure_ = -1;
    int failures_ = 0;
    std::thread thread_;
};

}  // namespace cdplayer
