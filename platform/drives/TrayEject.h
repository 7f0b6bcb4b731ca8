#pragma once
// Opening a CD drive's tray with the kernel's CDROMEJECT, asked once. A drive
// that refuses (another program locked its door) makes the kernel answer with
// the SCSI status of the refusal, a positive number, not -1; libcdio's own
// eject answers that by unlocking the door and asking again, which overrides
// the other program's lock.

#include <optional>
#include <string>

namespace platform {

// Why CDROMEJECT's answer `result` (with `error`, errno, when it is -1) is
// no open tray; nothing when the tray opened.
std::optional<std::string> EjectRefusal(int result, int error);

// Asks the drive at `device` to open its tray; throws DriveError (Hardware)
// saying why when it does not.
void EjectTray(const std::string& device);

}  // namespace platform
