#pragma once
// What was read of the disc in a CD drive (its table, its CD-Text, the
// drive's capabilities), kept for as long as the kernel counts no media
// change on the drive. Every look at a drive takes a new handle of it; without
// this each would read the whole table and the CD-Text from the drive again,
// which a real drive answers slowly and may seek for.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/drives/CdDrive.h"

namespace platform {

struct KnownDisc {
    std::optional<DiscToc> toc;
    std::optional<DiscText> text;
    std::optional<std::array<unsigned, 3>> capabilities;  // the backend's own bits
};

// The kernel's count of the media changes of the block device at `device`
// (its "diskseq", which the kernel raises whenever it notices another disc or
// none, as it does at every open); nullopt for anything but a block device,
// or where the kernel keeps no count.
std::optional<std::uint64_t> KernelMediaSequence(const std::string& device,
                                                 const std::filesystem::path& sysfs = "/sys");

class KnownDiscs {
public:
    // `sequence` gives a device's media change count, as KernelMediaSequence does.
    using Sequence = std::function<std::optional<std::uint64_t>(const std::string& device)>;
    explicit KnownDiscs(Sequence sequence) : sequence_(std::move(sequence)) {}

    // The field of what is known of the device's disc now, read with `read`
    // and kept when not known yet. Nothing is kept for a device without a
    // count: `read` then reads every time.
    template <typename Value>
    Value Remember(const std::string& device, std::optional<Value> KnownDisc::*field,
                   const std::function<Value()>& read) {
        const std::optional<std::uint64_t> sequence = sequence_(device);
        if (!sequence) return read();
        if (const std::optional<Value> known = Find(device, *sequence).*field) return *known;
        Value value = read();
        // Counted before the read: a change during it leaves the value under
        // the old count, where no later look finds it.
        const std::lock_guard lock(mutex_);
        Entry& entry = entries_[device];
        if (entry.sequence != *sequence) entry = {*sequence, {}};
        entry.known.*field = value;
        return value;
    }

    // Forgets the device's disc, as when the drive is seen open or empty.
    void Forget(const std::string& device);

private:
    struct Entry {
        std::uint64_t sequence = 0;
        KnownDisc known;
    };

    KnownDisc Find(const std::string& device, std::uint64_t sequence) const;

    Sequence sequence_;
    mutable std::mutex mutex_;
    std::map<std::string, Entry> entries_;
};

// The process's, counted by the kernel.
KnownDiscs& DriveDiscs();

}  // namespace platform
