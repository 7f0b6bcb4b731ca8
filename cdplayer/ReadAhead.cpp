/*
 * A ring buffer between one reading thread and the caller of Take. Restart empties the ring and
 * sets the range, Run fills the ring chunk by chunk, and Take empties it and wakes Run for more.
 * One mutex guards the ring, the range and the failure count, but it is released while the source
 * is read, so a slow read holds up neither Take nor Restart.
 */
#include "cdplayer/ReadAhead.h"

#include <algorithm>
#include <cstring>

namespace cdplayer {

// The thread starts in the last initializer and is the last member declared, so everything Run
// touches already exists. The capacity must be at least one chunk, or Run would wait for room that
// can never come.
ReadAhead::ReadAhead(SectorSource& source, int capacitySectors, int chunkSectors)
    : source_(source),
      chunkSectors_(chunkSectors),
      ring_(static_cast<size_t>(capacitySectors) * kSectorBytes),
      thread_([this] { Run(); }) {}

ReadAhead::~ReadAhead() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    // Waits for a read in progress, since Run looks at quit_ only between chunks.
    thread_.join();
}

void ReadAhead::Restart(int from, int to) {
    {
        std::lock_guard lock(mutex_);
        head_ = filled_ = 0;
        next_ = from;
        to_ = to;
        // A chunk being read right now belongs to the old range; the new number makes Run drop it.
        ++generation_;
    }
    wake_.notify_all();
}

size_t ReadAhead::Take(std::uint8_t* out, size_t bytes) {
    size_t taken = 0;
    {
        std::lock_guard lock(mutex_);
        taken = std::min(bytes, filled_);
        // The bytes may wrap around the ring's end: with a ring of 10, head_ at 8 and 5 to take, 2
        // come from the end and 3 from the start, and head_ becomes 3.
        const size_t first = std::min(taken, ring_.size() - head_);
        std::memcpy(out, ring_.data() + head_, first);
        std::memcpy(out + first, ring_.data(), taken - first);
        head_ = (head_ + taken) % ring_.size();
        filled_ -= taken;
    }
    if (taken) wake_.notify_all();
    return taken;
}

std::string ReadAhead::TakeFailures() {
    std::lock_guard lock(mutex_);
    if (failures_ == 0) return {};
    const std::string text =
        failures_ == 1 ? "1 frame of the disc could not be read at " + DiscTime(firstFailure_) +
                             "; it was played as silence"
                       : std::to_string(failures_) + " frames of the disc could not be read from " +
                             DiscTime(firstFailure_) + " on; they were played as silence";
    failures_ = 0;
    firstFailure_ = -1;
    return text;
}

void ReadAhead::ReadSectors(int lsn, int count, std::uint8_t* out) {
    if (source_.Read(lsn, count, out)) return;
    for (int i = 0; i < count; ++i) {
        std::uint8_t* sector = out + static_cast<size_t>(i) * kSectorBytes;
        if (source_.Read(lsn + i, 1, sector) || source_.Read(lsn + i, 1, sector)) continue;
        std::memset(sector, 0, kSectorBytes);
        // Run has released the mutex before calling, so it can be locked here for the count alone.
        std::lock_guard lock(mutex_);
        if (failures_++ == 0) firstFailure_ = lsn + i;
    }
}

void ReadAhead::Run() {
    std::vector<std::uint8_t> chunk(static_cast<size_t>(chunkSectors_) * kSectorBytes);
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] {
            // The last chunk may be short: with chunks of 20 and 5 sectors left, room for 5 is
            // enough.
            return quit_ ||
                   (next_ < to_ &&
                    FreeBytes() >=
                        static_cast<size_t>(std::min(chunkSectors_, to_ - next_)) * kSectorBytes);
        });
        if (quit_) return;
        const int lsn = next_;
        const int count = std::min(chunkSectors_, to_ - next_);
        const unsigned generation = generation_;
        lock.unlock();
        ReadSectors(lsn, count, chunk.data());
        lock.lock();
        // Restart has already set next_ for the new range, so it must not be advanced by this
        // chunk.
        if (generation != generation_) continue;
        const size_t bytes = static_cast<size_t>(count) * kSectorBytes;
        const size_t tail = (head_ + filled_) % ring_.size();
        const size_t first = std::min(bytes, ring_.size() - tail);
        std::memcpy(ring_.data() + tail, chunk.data(), first);
        std::memcpy(ring_.data(), chunk.data() + first, bytes - first);
        filled_ += bytes;
        next_ += count;
    }
}

}  // namespace cdplayer
