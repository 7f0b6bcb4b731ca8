#include "platform/mpris/CdStatus.h"

#include <array>
#include <string>

#include "platform/drives/PlayerClient.h"
#include "platform/mci/MMSystem.h"
#include "platform/text/AsciiText.h"

namespace platform {
namespace {

// One shared open of the device, closed again when done; every query is
// waited and answers 0 (or an empty text) where the device cannot answer.
class SharedCdDevice {
public:
    explicit SharedCdDevice(char drive) {
        MCI_OPEN_PARMSA open{};
        open.lpstrDeviceType = "CDAudio";
        DWORD flags = MCI_WAIT | MCI_OPEN_TYPE | MCI_OPEN_SHAREABLE;
        if (drive != 0) {
            // A drive letter becomes an element name: 'd' gives "D:". For 0 no element is passed,
            // and MCI picks its default device.
            element_ = {AsciiUpper(drive), ':'};
            open.lpstrElementName = element_.c_str();
            flags |= MCI_OPEN_ELEMENT;
        }
        // A failed open leaves id_ at 0, which IsOpen reports and which keeps the destructor from
        // sending a close.
        if (mciSendCommandA(0, MCI_OPEN, flags, reinterpret_cast<DWORD_PTR>(&open)) != 0) return;
        id_ = open.wDeviceID;
        MCI_SET_PARMS set{};
        set.dwTimeFormat = MCI_FORMAT_MILLISECONDS;
        Send(MCI_SET, MCI_WAIT | MCI_SET_TIME_FORMAT, &set);
    }
    ~SharedCdDevice() {
        if (!id_) return;
        MCI_GENERIC_PARMS close{};
        Send(MCI_CLOSE, MCI_WAIT, &close);
    }
    SharedCdDevice(const SharedCdDevice&) = delete;
    SharedCdDevice& operator=(const SharedCdDevice&) = delete;

    bool IsOpen() const { return id_ != 0; }

    // Track 0 leaves MCI_TRACK out, so the item is asked of the whole disc.
    std::int64_t Status(DWORD item, DWORD track = 0) {
        MCI_STATUS_PARMS status{};
        status.dwItem = item;
        status.dwTrack = track;
        const DWORD flags = MCI_WAIT | MCI_STATUS_ITEM | (track ? MCI_TRACK : 0);
        if (Send(MCI_STATUS, flags, &status) != 0) return 0;
        return static_cast<std::int64_t>(status.dwReturn);
    }

    // The CD-Text of the disc (track 0) or of a track.
    CdTextEntry Text(DWORD track) {
        return {Info(MCI_CDA_INFO_TITLE, track), Info(MCI_CDA_INFO_PERFORMER, track)};
    }

private:
    MCIERROR Send(UINT message, DWORD flags, void* parms) {
        return mciSendCommandA(id_, message, flags, reinterpret_cast<DWORD_PTR>(parms));
    }

    std::string Info(DWORD item, DWORD track) {
        std::array<char, 1024> text{};
        MCI_CDA_INFO_PARMSA info{};
        info.lpstrReturn = text.data();
        info.dwRetSize = text.size();
        info.dwTrack = track;
        if (Send(MCI_INFO, MCI_WAIT | item | (track ? MCI_TRACK : 0), &info) != 0) return {};
        return text.data();
    }

    std::string element_;
    MCIDEVICEID id_ = 0;
};

CdStatus::Mode ModeOf(std::int64_t mode) {
    switch (mode) {
        case MCI_MODE_PLAY:
            return CdStatus::Mode::Playing;
        case MCI_MODE_PAUSE:
            return CdStatus::Mode::Paused;
        case MCI_MODE_STOP:
            return CdStatus::Mode::Stopped;
        // A failed mode query, answered as 0, ends here too.
        default:
            return CdStatus::Mode::NoDisc;
    }
}

}  // namespace

// Leaves positionMs out on purpose: with it, each poll of a playing disc would announce new
// Metadata.
bool CdStatus::SameShown(const CdStatus& other) const {
    return mode == other.mode && track == other.track && trackCount == other.trackCount &&
           trackLengthMs == other.trackLengthMs && discLengthMs == other.discLengthMs &&
           album == other.album && trackText == other.trackText;
}

CdStatus ReadCdStatus(char drive) {
    // The desktop reads often and unasked: never waits for a silent player.
    const DriveLook looking;
    CdStatus status;
    SharedCdDevice device(drive);
    if (!device.IsOpen()) return status;
    status.mode = ModeOf(device.Status(MCI_STATUS_MODE));
    if (!status.HasDisc()) return status;
    status.track = static_cast<int>(device.Status(MCI_STATUS_CURRENT_TRACK));
    status.trackCount = static_cast<int>(device.Status(MCI_STATUS_NUMBER_OF_TRACKS));
    if (status.track == 0 || status.trackCount == 0) return CdStatus{};
    const DWORD track = static_cast<DWORD>(status.track);
    status.positionMs =
        device.Status(MCI_STATUS_POSITION) - device.Status(MCI_STATUS_POSITION, track);
    status.trackLengthMs = device.Status(MCI_STATUS_LENGTH, track);
    status.discLengthMs = device.Status(MCI_STATUS_LENGTH);
    status.album = device.Text(0);
    status.trackText = device.Text(track);
    return status;
}

}  // namespace platform
