// mciSendCommandA: the device table of open devices and the open and close
// requests; every other request goes to the CD-audio driver of its device.

#include <strings.h>

#include <map>
#include <memory>
#include <mutex>
#include <string_view>

#include "platform/app/ErrorReport.h"
#include "platform/drives/DriveFactory.h"
#include "platform/mci/CdAudioDevice.h"
#include "platform/mci/DriveCommandWatch.h"
#include "platform/mci/MciErrorText.h"
#include "platform/mci/MciObserver.h"
#include "platform/text/TextEncoding.h"

namespace {

using platform::DriveEntry;

// A row of the device table. It owns its driver, so erasing the row destroys the driver; the drive
// and the sharing mode are kept for CheckSharing to compare with later opens.
struct OpenDevice {
    std::unique_ptr<platform::CdAudioDevice> driver;
    DriveEntry drive;
    bool shareable;
};

// Guards the three variables below. mciSendCommandA holds it for the whole of Dispatch, so
// requests from different threads run one after another, and the helpers here rely on it being
// held already. It is not recursive: nothing reached from Dispatch may send another MCI command.
std::mutex tableMutex;
std::map<MCIDEVICEID, OpenDevice> devices;
platform::MciRequestObserver observer;
std::function<void()> commandWatcher;

// Judges by the request alone, not by its result. An MCI_SET that only changes the time format
// leaves the drive as it was and does not count.
bool MayChangeDrive(UINT message, DWORD_PTR flags) {
    switch (message) {
        case MCI_PLAY:
        case MCI_SEEK:
        case MCI_STOP:
        case MCI_PAUSE:
        case MCI_RESUME:
            return true;
        case MCI_SET:
            return flags & (MCI_SET_DOOR_OPEN | MCI_SET_DOOR_CLOSED);
        default:
            return false;
    }
}

MCIERROR WithText(const std::string& text) {
    return platform::ErrorCodeWithText(text, MCIERR_INVALID_DEVICE_NAME);
}

// The drive that an open request names: the element "X:", or the default drive.
// Returns 0 and fills `drive`, or the error of the open.
MCIERROR ChooseDrive(DWORD_PTR flags, const MCI_OPEN_PARMSA& parms, DriveEntry& drive) {
    std::vector<DriveEntry> table;
    try {
        table = platform::CurrentDriveTable();
    } catch (const platform::DriveTableError& error) {
        return WithText(error.what());
    }
    if (!(flags & MCI_OPEN_ELEMENT)) {
        if (table.empty()) return MCIERR_DEVICE_NOT_INSTALLED;
        drive = table.front();
        return 0;
    }
    const std::string_view element = parms.lpstrElementName ? parms.lpstrElementName : "";
    if (element.size() != 2 || element[1] != ':') {
        // A name of any length fits the message; a very long one shows its start.
        std::string text = "\"";
        text += platform::PrintableText(element, 64);
        text += "\" is not a drive letter followed by \":\"";
        return WithText(text);
    }
    const auto found = platform::FindDrive(table, element[0]);
    if (!found) return WithText("There is no CD drive " + std::string(element));
    drive = *found;
    return 0;
}

// Whether another open of the same drive rules this one out.
MCIERROR CheckSharing(const DriveEntry& drive, bool shareable) {
    // An exclusive holder keeps everyone out, while a shareable holder keeps out only a newcomer
    // that wants the drive alone. Other drives do not matter.
    for (const auto& [id, open] : devices) {
        if (open.drive != drive) continue;
        if (!open.shareable) return MCIERR_DEVICE_OPEN;
        if (!shareable) return MCIERR_MUST_USE_SHAREABLE;
    }
    return 0;
}

// Takes the lowest unused ID, starting at 1 because 0 stands for no device in an open request. IDs
// are reused: with 1, 2 and 3 open, closing 2 makes 2 the next one given.
MCIDEVICEID FreeDeviceId() {
    MCIDEVICEID id = 1;
    while (devices.count(id)) ++id;
    return id;
}

MCIERROR Open(DWORD_PTR flags, MCI_OPEN_PARMSA* parms) {
    if (!parms) return MCIERR_NULL_PARAMETER_BLOCK;
    if (flags & (MCI_OPEN_ALIAS | MCI_OPEN_ELEMENT_ID | MCI_OPEN_TYPE_ID))
        return MCIERR_UNSUPPORTED_FUNCTION;
    if (!(flags & MCI_OPEN_TYPE) || !parms->lpstrDeviceType) return MCIERR_DEVICE_TYPE_REQUIRED;
    if (strcasecmp(parms->lpstrDeviceType, "CDAudio") != 0) return MCIERR_INVALID_DEVICE_NAME;

    DriveEntry drive;
    if (const MCIERROR error = ChooseDrive(flags, *parms, drive)) return error;
    const bool shareable = flags & MCI_OPEN_SHAREABLE;
    // Sharing is settled before OpenDrive, so a refused open never touches the drive that another
    // device is using.
    if (const MCIERROR error = CheckSharing(drive, shareable)) return error;
    std::unique_ptr<platform::CdDrive> backend;
    try {
        backend = platform::OpenDrive(drive);
    } catch (const platform::DriveError& error) {
        return platform::MciErrorFor(error);
    }
    const MCIDEVICEID id = FreeDeviceId();
    devices.emplace(id, OpenDevice{std::make_unique<platform::CdAudioDevice>(std::move(backend)),
                                   drive, shareable});
    // Written only once the device is in the table; a failed open leaves the caller's field
    // unchanged.
    parms->wDeviceID = id;
    return 0;
}

MCIERROR Dispatch(MCIDEVICEID id, UINT message, DWORD_PTR flags, DWORD_PTR param) {
    // Handled before the lookup, as an open has no device yet and its ID is ignored.
    if (message == MCI_OPEN) return Open(flags, reinterpret_cast<MCI_OPEN_PARMSA*>(param));
    const auto found = devices.find(id);
    if (found == devices.end()) return MCIERR_INVALID_DEVICE_ID;
    if (message == MCI_CLOSE) {
        devices.erase(found);
        return 0;
    }
    return found->second.driver->Command(message, flags, param);
}

}  // namespace

namespace platform {

void SetMciRequestObserver(MciRequestObserver newObserver) {
    std::lock_guard lock(tableMutex);
    observer = std::move(newObserver);
}

void SetDriveCommandWatcher(std::function<void()> watcher) {
    std::lock_guard lock(tableMutex);
    commandWatcher = std::move(watcher);
}

int OpenMciDeviceCount() {
    std::lock_guard lock(tableMutex);
    return static_cast<int>(devices.size());
}

}  // namespace platform

MCIERROR mciSendCommandA(MCIDEVICEID IDDevice, UINT uMsg, DWORD_PTR fdwCommand, DWORD_PTR dwParam) {
    platform::MciRequestObserver watching;
    std::function<void()> commanded;
    MCIERROR result;
    {
        // A report from the drive (a player that does not answer) waits until
        // the table is free: its box runs the event loop, whose handlers send
        // requests of their own.
        const platform::HeldReports held;
        std::lock_guard lock(tableMutex);
        result = Dispatch(IDDevice, uMsg, fdwCommand, dwParam);
        watching = observer;
        if (MayChangeDrive(uMsg, fdwCommand)) commanded = commandWatcher;
    }
    if (watching) watching({IDDevice, uMsg, fdwCommand, dwParam, result});
    if (commanded) commanded();
    return result;
}
