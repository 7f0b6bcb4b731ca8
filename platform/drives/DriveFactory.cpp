#include "platform/drives/DriveFactory.h"

#include "platform/drives/LibcdioDrive.h"
#include "platform/drives/SimulatedDrive.h"

namespace platform {

std::unique_ptr<CdDrive> OpenDrive(const DriveEntry& entry) {
    switch (entry.backend) {
        case DriveBackend::Simulated:
            return std::make_unique<SimulatedDrive>(entry.source);
        case DriveBackend::Libcdio:
            break;
    }
    return OpenLibcdioDrive(entry.source);
}

}  // namespace platform
