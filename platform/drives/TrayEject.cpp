#include "platform/drives/TrayEject.h"

#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/drives/CdDrive.h"

namespace platform {

std::optional<std::string> EjectRefusal(int result, int error) {
    if (result == 0) return std::nullopt;
    if (result > 0)
        return "the CD drive refused to open its tray (SCSI status " + std::to_string(result) +
               "); another program may have locked its door";
    return std::string("the CD drive's tray could not be opened: ") + std::strerror(error);
}

void EjectTray(const std::string& device) {
    // Without a disc a drive opens only when asked not to wait for one.
    const int fd = open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw DriveError(DriveFault::Hardware, "the CD drive \"" + device +
                                                   "\" cannot be opened: " + std::strerror(errno));
    const int result = ioctl(fd, CDROMEJECT);
    const int error = errno;
    close(fd);
    if (const auto refusal = EjectRefusal(result, error))
        throw DriveError(DriveFault::Hardware, *refusal);
}

}  // namespace platform
