/*
 * Drives one MCI device through command messages sent to the id in deviceId_. Open comes first: it
 * fills deviceId_, open_ and canEject_, and asks for the time format that the track commands look
 * for. Play, Next and Previous ask the device afresh for its position and end in PlayFrom or
 * SeekWaited. After a successful open a device error no longer throws: queries turn it into 0 and
 * commands drop it.
 */
#include "platform/vcl/MPlayer.h"

#include <array>

#include "platform/vcl/SysUtils.h"

namespace {

// The MCI device type names, in the order of TMPDeviceTypes.
constexpr std::array<const char*, 13> kDeviceTypeNames{
    nullptr,   "AVIVideo", "CDAudio",   "DAT", "DigitalVideo", "MMMovie",   "Other",
    "Overlay", "Scanner",  "Sequencer", "VCR", "Videodisc",    "WaveAudio",
};

constexpr UINT kErrorTextSize = 4096;

// The buffer is uninitialized and is read only after mciGetErrorStringA has filled it; a code it
// does not know takes the fixed text instead.
std::string ErrorText(MCIERROR error) {
    char text[kErrorTextSize];
    if (!mciGetErrorStringA(error, text, kErrorTextSize)) return "Unknown error code";
    return text;
}

}  // namespace

TMediaPlayer::TMediaPlayer(TComponent* owner) : TWinControl(owner) {}

// Sends the close directly and ignores the result, since no later call could try again.
TMediaPlayer::~TMediaPlayer() {
    if (open_) {
        MCI_GENERIC_PARMS close{};
        Send(MCI_CLOSE, MCI_WAIT, &close);
    }
}

MCIERROR TMediaPlayer::Send(UINT message, DWORD flags, void* parms) {
    return mciSendCommandA(deviceId_, message, flags, reinterpret_cast<DWORD_PTR>(parms));
}

// A failed query and a true zero look alike to the caller, so 0 must be a harmless answer wherever
// this is used.
DWORD TMediaPlayer::Status(DWORD item, DWORD flags, DWORD track) {
    MCI_STATUS_PARMS status{};
    status.dwItem = item;
    status.dwTrack = track;
    if (Send(MCI_STATUS, MCI_WAIT | MCI_STATUS_ITEM | flags, &status) != 0) return 0;
    return static_cast<DWORD>(status.dwReturn);
}

DWORD TMediaPlayer::DeviceCaps(DWORD item) {
    MCI_GETDEVCAPS_PARMS caps{};
    caps.dwItem = item;
    if (Send(MCI_GETDEVCAPS, MCI_WAIT | MCI_GETDEVCAPS_ITEM, &caps) != 0) return 0;
    return caps.dwReturn;
}

void TMediaPlayer::Open() {
    if (open_) Close();
    MCI_OPEN_PARMSA open{};
    DWORD flags = MCI_WAIT;
    // MCI reads a field of the open block only when its flag is set. With dtAutoSelect the type
    // flag stays off, so the table's null entry is not sent; dtCDAudio is 2 and selects "CDAudio".
    if (deviceType_ != dtAutoSelect) {
        flags |= MCI_OPEN_TYPE;
        open.lpstrDeviceType = kDeviceTypeNames.at(deviceType_);
    }
    if (shareable_) flags |= MCI_OPEN_SHAREABLE;
    if (!fileName_.empty()) {
        flags |= MCI_OPEN_ELEMENT;
        open.lpstrElementName = fileName_.c_str();
    }
    // No device exists yet, so MCI_OPEN goes to id 0; the real id comes back in wDeviceID. When
    // the open throws, the id stays 0.
    deviceId_ = 0;
    if (const MCIERROR error = Send(MCI_OPEN, flags, &open))
        throw EMCIDeviceError(ErrorText(error));
    deviceId_ = open.wDeviceID;
    open_ = true;

    // Of these queries only the eject answer is kept. None of them can make the open fail.
    Status(MCI_STATUS_LENGTH);
    DeviceCaps(MCI_GETDEVCAPS_CAN_PLAY);
    DeviceCaps(MCI_GETDEVCAPS_CAN_RECORD);
    canEject_ = DeviceCaps(MCI_GETDEVCAPS_CAN_EJECT) != 0;
    DeviceCaps(MCI_GETDEVCAPS_HAS_VIDEO);
    DeviceCaps(MCI_GETDEVCAPS_DEVICE_TYPE);
    MCI_DGV_RECT_PARMS where{};
    Send(MCI_WHERE, MCI_DGV_WHERE_SOURCE, &where);
    MCI_SET_PARMS set{};
    // TMSF packs track, minute, second and frame into one DWORD, the track in the lowest byte:
    // track 3 at 0:01, frame 0, is 0x00010003. A device may refuse this format, which is why Next
    // and Previous ask for it again.
    set.dwTimeFormat = MCI_FORMAT_TMSF;
    Send(MCI_SET, MCI_SET_TIME_FORMAT, &set);
    Status(MCI_STATUS_MODE);
}

void TMediaPlayer::Close() {
    if (!open_) return;
    MCI_GENERIC_PARMS close{};
    if (Send(MCI_CLOSE, MCI_WAIT, &close) == 0) open_ = false;
}

// MCI looks at the target only under MCI_TO; the seeks to start or end leave it 0.
void TMediaPlayer::SeekWaited(DWORD flags, DWORD to) {
    MCI_SEEK_PARMS seek{};
    seek.dwTo = to;
    Send(MCI_SEEK, MCI_WAIT | flags, &seek);
}

void TMediaPlayer::PlayFrom(std::optional<DWORD> from) {
    const DWORD position = Status(MCI_STATUS_POSITION);
    const DWORD length = Status(MCI_STATUS_LENGTH);
    MCI_PLAY_PARMS play{};
    DWORD flags = 0;
    // An explicit start wins over the automatic rewind, so a jump to a track does not first go to
    // the beginning.
    if (from) {
        flags |= MCI_FROM;
        play.dwFrom = *from;
    } else if (autoRewind_ && position == length) {
        // The seek is waited for, so the play below starts from the new position.
        SeekWaited(MCI_SEEK_TO_START);
    }
    Send(MCI_PLAY, flags, &play);
}

void TMediaPlayer::MoveTo(DWORD position, DWORD mode) {
    if (mode == MCI_MODE_PLAY)
        PlayFrom(position);
    else
        SeekWaited(MCI_TO, position);
}

void TMediaPlayer::Play() { PlayFrom(std::nullopt); }

void TMediaPlayer::Stop() {
    MCI_GENERIC_PARMS stop{};
    Send(MCI_STOP, MCI_WAIT, &stop);
}

void TMediaPlayer::Next() {
    // Without TMSF the position carries no track number, so the end of the medium stands in for
    // the next track.
    if (Status(MCI_STATUS_TIME_FORMAT) != MCI_FORMAT_TMSF) return SeekWaited(MCI_SEEK_TO_END);
    const DWORD mode = Status(MCI_STATUS_MODE);
    const DWORD track = MCI_TMSF_TRACK(Status(MCI_STATUS_POSITION));
    const DWORD tracks = Status(MCI_STATUS_NUMBER_OF_TRACKS);
    // On track 3 of 12 the target is 4; on track 12 it stays 12, which goes back to the start of
    // the last track.
    const DWORD target = track == tracks ? tracks : track + 1;
    MoveTo(Status(MCI_STATUS_POSITION, MCI_TRACK, target), mode);
}

void TMediaPlayer::Previous() {
    if (Status(MCI_STATUS_TIME_FORMAT) != MCI_FORMAT_TMSF) return SeekWaited(MCI_SEEK_TO_START);
    const DWORD position = Status(MCI_STATUS_POSITION);
    const DWORD track = MCI_TMSF_TRACK(position);
    const DWORD start = Status(MCI_STATUS_POSITION, MCI_TRACK, track);
    // Within the first second of a track, "previous" means the track before.
    const bool atTrackStart = MCI_TMSF_MINUTE(position) == MCI_TMSF_MINUTE(start) &&
                              MCI_TMSF_SECOND(position) == MCI_TMSF_SECOND(start);
    // If track 3 starts at 0:00, a position of 0:00 and 40 frames goes to track 2, while 0:05 goes
    // back to the start of track 3. Track 1 has none before it and restarts.
    const DWORD target =
        track > 1 && atTrackStart ? Status(MCI_STATUS_POSITION, MCI_TRACK, track - 1) : start;
    MoveTo(target, Status(MCI_STATUS_MODE));
}

void TMediaPlayer::Pause() {
    const DWORD mode = Status(MCI_STATUS_MODE);
    if (mode == MCI_MODE_PLAY) {
        MCI_GENERIC_PARMS pause{};
        Send(MCI_PAUSE, MCI_WAIT, &pause);
    } else if (mode == MCI_MODE_PAUSE) {
        Resume();
    }
}

void TMediaPlayer::Resume() {
    MCI_GENERIC_PARMS resume{};
    // The fallback goes through Play, so at the end of the medium AutoRewind applies here too.
    if (Send(MCI_RESUME, 0, &resume) != 0) Play();
}

void TMediaPlayer::Eject() {
    // Holds the answer from the last successful Open; before the first one it is false and nothing
    // is sent.
    if (!canEject_) return;
    MCI_SET_PARMS set{};
    Send(MCI_SET, MCI_WAIT | MCI_SET_DOOR_OPEN, &set);
}
