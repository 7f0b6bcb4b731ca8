/*
 * Sends one MCI request per call through mciSendCommandA: the helpers each fill a zeroed parameter
 * block on the stack and hand it to Send. OpenCd yields the device id that the later requests
 * need, until Close gives it up. Failures come back as MCI error codes, which ErrorText can put
 * into words.
 */
#pragma once
// Short forms of the MCI requests that the platform tests send by hand.

#include <string>

#include "platform/mci/MMSystem.h"

namespace mci_calls {

inline MCIERROR Send(MCIDEVICEID device, UINT message, DWORD flags, void* parms = nullptr) {
    return mciSendCommandA(device, message, flags, reinterpret_cast<DWORD_PTR>(parms));
}

struct Opened {
    MCIERROR error;
    MCIDEVICEID device;
};

// Opens the CD audio device: the given element ("D:"), or the default one for nullptr.
inline Opened OpenCd(const char* element, DWORD flags = MCI_WAIT | MCI_OPEN_SHAREABLE) {
    MCI_OPEN_PARMSA open{};
    open.lpstrDeviceType = "CDAudio";
    open.lpstrElementName = element;
    flags |= MCI_OPEN_TYPE | (element ? MCI_OPEN_ELEMENT : 0);
    // Device 0 goes in because no id exists yet; the open request writes the new one into
    // wDeviceID.
    const MCIERROR error = Send(0, MCI_OPEN, flags, &open);
    return {error, open.wDeviceID};
}

inline MCIERROR Close(MCIDEVICEID device) {
    MCI_GENERIC_PARMS close{};
    return Send(device, MCI_CLOSE, MCI_WAIT, &close);
}

struct Answer {
    MCIERROR error;
    DWORD value;
};

inline Answer Status(MCIDEVICEID device, DWORD item, DWORD track = 0) {
    MCI_STATUS_PARMS status{};
    status.dwItem = item;
    status.dwTrack = track;
    // MCI ignores dwTrack without MCI_TRACK, so track 0 asks about the disc as a whole.
    const DWORD flags = MCI_WAIT | MCI_STATUS_ITEM | (track ? MCI_TRACK : 0);
    const MCIERROR error = Send(device, MCI_STATUS, flags, &status);
    return {error, static_cast<DWORD>(status.dwReturn)};
}

inline MCIERROR SetTimeFormat(MCIDEVICEID device, DWORD format) {
    MCI_SET_PARMS set{};
    set.dwTimeFormat = format;
    return Send(device, MCI_SET, MCI_WAIT | MCI_SET_TIME_FORMAT, &set);
}

inline MCIERROR Seek(MCIDEVICEID device, DWORD flags, DWORD to = 0) {
    MCI_SEEK_PARMS seek{};
    seek.dwTo = to;
    return Send(device, MCI_SEEK, MCI_WAIT | flags, &seek);
}

// Adds no MCI_WAIT, so the call does not wait for the playing to end; from and to count only with
// MCI_FROM and MCI_TO in flags.
inline MCIERROR Play(MCIDEVICEID device, DWORD flags = 0, DWORD from = 0, DWORD to = 0) {
    MCI_PLAY_PARMS play{};
    play.dwFrom = from;
    play.dwTo = to;
    return Send(device, MCI_PLAY, flags, &play);
}

inline std::string ErrorText(MCIERROR error) {
    char text[4096];
    mciGetErrorStringA(error, text, sizeof text);
    return text;
}

}  // namespace mci_calls
