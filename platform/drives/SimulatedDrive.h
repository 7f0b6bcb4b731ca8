#pragma once
// A CD drive that exists only as its state file (see SimulatedDisc.h), for
// tests and demonstrations. Like a real drive it goes on "playing" after it is
// released, and every process that opens the same file sees the same drive.

#include <cstdint>
#include <filesystem>
#include <functional>

#include "platform/drives/CdDrive.h"
#include "platform/drives/LockedTextFile.h"
#include "platform/drives/SimulatedDisc.h"

namespace platform {

class SimulatedDrive : public CdDrive {
public:
    // The time in milliseconds since 1970 by which the disc plays on.
    using Clock = std::function<std::int64_t()>;
    static std::int64_t WallClockMs();

    // Opens the drive; a missing state file gets a new disc. Throws DriveError
    // (Failed) naming the file when it cannot be read, parsed or created; a file
    // that does not parse is left as it is.
    explicit SimulatedDrive(std::filesystem::path stateFile, Clock nowMs = WallClockMs);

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
    // The state now, read under a shared lock.
    SimulatedDisc Current() const;
    // Reads the state under an exclusive lock, lets `change` alter it, and
    // writes it back when it changed.
    void Change(const std::function<void(SimulatedDisc&)>& change);
    SimulatedDisc Load(const LockedTextFile& file) const;
    DriveError Unusable(const std::string& why) const;

    std::filesystem::path stateFile_;
    Clock nowMs_;
};

}  // namespace platform
