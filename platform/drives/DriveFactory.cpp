#include "platform/drives/DriveFactory.h"

#include "cdplayer/link/CueSheetName.h"
#include "platform/drives/CueSheetDrive.h"
#include "platform/drives/DigitalDrive.h"
#include "platform/drives/LibcdioDrive.h"
#include "platform/drives/SimulatedDrive.h"

namespace platform {
// We cannot see whether a cable joins a drive's line-out to the sound card,
// and most drives have none; digital playback is heard wherever the drive can
// read audio, so it is the automatic choice, and the line-out only for a drive
// that cannot read audio digitally.
bool PlaysDigitally(PlaybackPath choice, const SoundPaths& paths) {
    switch (choice) {
        case PlaybackPath::LineOut:
            return false;
        case PlaybackPath::Digital:
            return true;
        case PlaybackPath::Automatic:
            break;
    }
    return paths.digital || !paths.lineOut;
}

std::unique_ptr<CdDrive> OpenDrive(const DriveEntry& entry) {
    switch (entry.backend) {
        case DriveBackend::Simulated:
            return std::make_unique<SimulatedDrive>(entry.source);
        case DriveBackend::Libcdio:
            break;
    }
    // libcdio reads only a sheet of one BIN named like itself; ours reads any,
    // and reads a BIN's sheet too, so that a sheet is read alike either way.
    if (const auto path = cdplayer::SheetOfSource(entry.source); !path.empty()) {
        std::unique_ptr<CdDrive> sheet = OpenCueSheetDrive(path.string());
        if (entry.playback == PlaybackPath::LineOut) return sheet;
        return std::make_unique<DigitalDrive>(entry.source, std::move(sheet), false);
    }
    std::unique_ptr<CdDrive> drive = OpenLibcdioDrive(entry.source);
    const SoundPaths paths = LibcdioSoundPaths(*drive);
    if (!PlaysDigitally(entry.playback, paths)) return drive;
    return std::make_unique<DigitalDrive>(entry.source, std::move(drive), !paths.image);
}

}  // namespace platform
