#pragma once
// A disc in memory for the player's parts: every byte tells its sector, and
// chosen sectors cannot be read, as scratched ones on a real disc.

#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "cdplayer/SectorSource.h"

namespace cdplayer_test {

inline std::uint8_t ByteOfSector(int lsn) { return static_cast<std::uint8_t>(lsn % 251 + 1); }

class FakeSectorSource : public cdplayer::SectorSource {
public:
    static constexpr int kLeadOut = 10000;

    explicit FakeSectorSource(std::set<int> bad = {}) : bad_(std::move(bad)) {}

    bool Read(int lsn, int count, std::uint8_t* out) override {
        std::unique_lock lock(mutex_);
        ++begun_;
        going_.wait(lock, [&] { return !stalled_; });
        ++reads_;
        for (int i = 0; i < count; ++i) {
            if (bad_.count(lsn + i)) return false;
            std::memset(out + static_cast<size_t>(i) * cdplayer::kSectorBytes,
                        ByteOfSector(lsn + i), cdplayer::kSectorBytes);
        }
        return true;
    }
    int LeadOut() const override { return kLeadOut; }

    // A stalled source holds every read until it goes on, as a drive spinning up.
    void SetStalled(bool stalled) {
        {
            std::lock_guard lock(mutex_);
            stalled_ = stalled;
        }
        going_.notify_all();
    }

    int Reads() {
        std::lock_guard lock(mutex_);
        return reads_;
    }

    // Reads begun, including one held by a stall.
    int ReadsBegun() {
        std::lock_guard lock(mutex_);
        return begun_;
    }

private:
    std::set<int> bad_;
    std::mutex mutex_;
    std::condition_variable going_;
    bool stalled_ = false;
    int reads_ = 0;
    int begun_ = 0;
};

}  // namespace cdplayer_test
