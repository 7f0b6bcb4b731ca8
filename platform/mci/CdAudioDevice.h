#pragma once
// The CD-audio driver's side of one open device: it carries out the commands
// sent to the device on its drive backend. It remembers only what belongs to
// this open (the time format); the drive keeps everything else, so a drive
// told to play goes on playing after the device is closed.

#include <memory>

#include "platform/drives/CdDrive.h"
#include "platform/mci/MMSystem.h"

namespace platform {

class CdAudioDevice {
public:
    explicit CdAudioDevice(std::unique_ptr<CdDrive> drive);

    // Carries out one command other than MCI_OPEN and MCI_CLOSE and returns 0 or
    // the MCI error. Play and resume return as soon as the drive has started;
    // MCI_NOTIFY is accepted, but no notification is delivered.
    MCIERROR Command(UINT message, DWORD_PTR flags, DWORD_PTR param);

private:
    MCIERROR Status(DWORD_PTR flags, MCI_STATUS_PARMS& parms);
    MCIERROR GetDevCaps(DWORD_PTR flags, MCI_GETDEVCAPS_PARMS& parms);
    MCIERROR Info(DWORD_PTR flags, MCI_CDA_INFO_PARMSA& parms);
    MCIERROR Set(DWORD_PTR flags, const MCI_SET_PARMS& parms);
    MCIERROR Play(DWORD_PTR flags, const MCI_PLAY_PARMS* parms);
    MCIERROR Seek(DWORD_PTR flags, const MCI_SEEK_PARMS& parms);
    // The head's position; NotReady when there is no disc to be on.
    int CurrentPosition();

    std::unique_ptr<CdDrive> drive_;
    DWORD timeFormat_ = MCI_FORMAT_MSF;
};

// The MCI error code for a drive's failure.
MCIERROR MciErrorFor(const DriveError& error);

}  // namespace platform
