#include "platform/drives/SimulatedDrive.h"

#include <chrono>

#include "platform/text/TextEncoding.h"

namespace platform {
namespace {

void RequireDisc(const SimulatedDisc& disc) {
    if (disc.mode == DriveMode::Open || disc.mode == DriveMode::NotReady)
        throw DriveError(DriveFault::NotReady, "no disc is ready");
}

// Call RequireDisc first: the modes it lets through are those for which the parser demands tracks,
// so front() has something to read.
void RequireOnDisc(const SimulatedDisc& disc, int frame) {
    if (frame < disc.trackStarts.front() || frame > disc.leadOut)
        throw DriveError(DriveFault::OutOfRange, "the position lies outside the disc");
}

}  // namespace

std::int64_t SimulatedDrive::WallClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

SimulatedDrive::SimulatedDrive(std::filesystem::path stateFile, Clock nowMs)
    : stateFile_(std::move(stateFile)), nowMs_(std::move(nowMs)) {
    try {
        // Exclusive from the start, because a missing file is created under the same lock that
        // found it missing. For an existing one, Load just proves that it parses.
        LockedTextFile file(stateFile_, LockedTextFile::Access::Exclusive);
        if (file.Read())
            Load(file);
        else
            file.Write(FormatSimulatedDisc(NewSimulatedDisc(nowMs_())));
    } catch (const DriveError&) {
        throw;
    } catch (const std::runtime_error& error) {
        throw Unusable(error.what());
    }
}

DriveError SimulatedDrive::Unusable(const std::string& why) const {
    return DriveError(DriveFault::Failed, "The simulated drive's state file " +
                                              QuotedName(stateFile_.string()) +
                                              " cannot be used: " + why);
}

SimulatedDisc SimulatedDrive::Load(const LockedTextFile& file) const {
    std::optional<std::string> text;
    try {
        text = file.Read();
    } catch (const std::runtime_error& error) {
        throw Unusable(error.what());
    }
    if (!text) throw Unusable("it has gone");
    try {
        // Advancing here lets every caller see a play that has run out as already stopped.
        return AdvanceSimulatedDisc(ParseSimulatedDisc(*text), nowMs_());
    } catch (const SimulatedDiscError& error) {
        throw Unusable(error.what());
    }
}

SimulatedDisc SimulatedDrive::Current() const {
    try {
        LockedTextFile file(stateFile_, LockedTextFile::Access::Shared);
        return Load(file);
    } catch (const DriveError&) {
        throw;
    } catch (const std::runtime_error& error) {
        throw Unusable(error.what());
    }
}

void SimulatedDrive::Change(const std::function<void(SimulatedDisc&)>& change) {
    try {
        LockedTextFile file(stateFile_, LockedTextFile::Access::Exclusive);
        // This state is already advanced and stamped with the present time, so the comparison
        // below sees what the command altered, not that time passed. If change throws, the write
        // is not reached and the file stays as it was.
        const SimulatedDisc before = Load(file);
        SimulatedDisc after = before;
        change(after);
        if (after != before) file.Write(FormatSimulatedDisc(after));
    } catch (const DriveError&) {
        // Keeps a command's own fault, such as OutOfRange, from being rewrapped as Failed.
        throw;
    } catch (const std::runtime_error& error) {
        throw Unusable(error.what());
    }
}

bool SimulatedDrive::CanEject() { return Current().canEject; }

DiscToc SimulatedDrive::ReadToc() {
    const SimulatedDisc disc = Current();
    RequireDisc(disc);
    DiscToc toc;
    toc.trackStarts = disc.trackStarts;
    toc.leadOut = disc.leadOut;
    for (int track : disc.dataTracks) toc.dataTracks[track] = toc.TrackStart(track);
    return toc;
}

DriveState SimulatedDrive::ReadState() {
    const SimulatedDisc disc = Current();
    return {disc.mode, disc.position};
}

DiscText SimulatedDrive::ReadCdText() {
    const SimulatedDisc disc = Current();
    RequireDisc(disc);
    return disc.text;
}

void SimulatedDrive::Play(int from, int to) {
    Change([&](SimulatedDisc& disc) {
        RequireDisc(disc);
        RequireOnDisc(disc, from);
        RequireOnDisc(disc, to);
        if (from >= to) throw DriveError(DriveFault::OutOfRange, "nothing to play");
        disc.mode = DriveMode::Playing;
        disc.position = from;
        disc.playTo = to;
    });
}

void SimulatedDrive::Seek(int frame) {
    Change([&](SimulatedDisc& disc) {
        RequireDisc(disc);
        RequireOnDisc(disc, frame);
        disc.mode = DriveMode::Stopped;
        disc.position = frame;
    });
}

void SimulatedDrive::Stop() {
    Change([](SimulatedDisc& disc) {
        RequireDisc(disc);
        disc.mode = DriveMode::Stopped;
    });
}

void SimulatedDrive::Pause() {
    Change([](SimulatedDisc& disc) {
        RequireDisc(disc);
        // A play that has reached its end counts as stopped here. Pausing twice alters nothing and
        // so writes nothing.
        if (disc.mode == DriveMode::Stopped)
            throw DriveError(DriveFault::NotApplicable, "the drive is not playing");
        disc.mode = DriveMode::Paused;
    });
}

void SimulatedDrive::Resume() {
    Change([](SimulatedDisc& disc) {
        RequireDisc(disc);
        if (disc.mode == DriveMode::Stopped)
            throw DriveError(DriveFault::NotApplicable, "the drive is not paused");
        disc.mode = DriveMode::Playing;
    });
}

void SimulatedDrive::Eject() {
    Change([](SimulatedDisc& disc) {
        if (!disc.canEject) throw DriveError(DriveFault::Unsupported, "the drive cannot eject");
        // Door and mode change together, or the next parse would refuse the file. The tracks stay,
        // so closing the door finds the same disc.
        disc.doorOpen = true;
        disc.mode = DriveMode::Open;
    });
}

void SimulatedDrive::CloseDoor() {
    Change([](SimulatedDisc& disc) {
        // With the door already closed nothing is altered, so a running play goes on.
        if (!disc.doorOpen) return;
        disc.doorOpen = false;
        // Stopped without tracks would not parse again.
        disc.mode = disc.trackStarts.empty() ? DriveMode::NotReady : DriveMode::Stopped;
        if (!disc.trackStarts.empty()) disc.position = disc.trackStarts.front();
    });
}

}  // namespace platform
