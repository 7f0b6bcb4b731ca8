/*
 * Carries out MCI commands on a CD drive. Command checks that a parameter block is there and
 * passes it to the handler for the message, which checks the flags, reads what it needs from the
 * drive and converts between the caller's time format and frames. Bad flags are answered with a
 * returned code, while drive faults and bad track numbers are thrown as DriveError and become
 * codes in Command, so the handlers rely on being called from there. The time format chosen with
 * Set governs how later commands read and report positions.
 */
#include "platform/mci/CdAudioDevice.h"

#include <bit>

#include "platform/mci/CdTimeFormat.h"
#include "platform/mci/MciErrorText.h"

namespace platform {
namespace {

constexpr DWORD kTrue = 1;
constexpr DWORD kFalse = 0;

DWORD ModeValue(DriveMode mode) {
    switch (mode) {
        case DriveMode::Stopped:
            return MCI_MODE_STOP;
        case DriveMode::Playing:
            return MCI_MODE_PLAY;
        case DriveMode::Paused:
            return MCI_MODE_PAUSE;
        case DriveMode::Open:
            return MCI_MODE_OPEN;
        case DriveMode::NotReady:
            break;
    }
    // Reached for NotReady, and for a value outside the enumeration as well.
    return MCI_MODE_NOT_READY;
}

// An open tray counts as no disc, so position queries fail and the media is reported absent.
bool HasDisc(DriveMode mode) { return mode != DriveMode::NotReady && mode != DriveMode::Open; }

template <typename Parms>
Parms* ParmsOf(DWORD_PTR param) {
    // A zero param gives a null pointer. Command turns zero away for the messages whose block it
    // dereferences, so Play alone has to deal with null.
    return reinterpret_cast<Parms*>(param);
}

// A track number given with MCI_TRACK, checked against the disc.
int TrackOf(const DiscToc& toc, DWORD track) {
    // Compared as unsigned numbers, so a huge value is refused here and cannot turn negative in
    // the cast below. On a disc with tracks 1 to 12, both 0 and 13 throw.
    if (track < static_cast<DWORD>(toc.firstTrack) || track > static_cast<DWORD>(toc.LastTrack()))
        throw DriveError(DriveFault::OutOfRange, "no such track");
    return static_cast<int>(track);
}

}  // namespace

// A bad table and a general failure pass the error's own text on together with a code; the other
// faults have a fixed code each.
MCIERROR MciErrorFor(const DriveError& error) {
    switch (error.Fault()) {
        case DriveFault::NotReady:
            return MCIERR_DEVICE_NOT_READY;
        case DriveFault::Unsupported:
            return MCIERR_UNSUPPORTED_FUNCTION;
        case DriveFault::NotApplicable:
            return MCIERR_NONAPPLICABLE_FUNCTION;
        case DriveFault::OutOfRange:
            return MCIERR_OUTOFRANGE;
        case DriveFault::Hardware:
            return MCIERR_HARDWARE;
        case DriveFault::BadTable:
            return ErrorCodeWithText(error.what(), MCIERR_DEVICE_NOT_READY);
        case DriveFault::Failed:
            break;
    }
    return ErrorCodeWithText(error.what(), MCIERR_HARDWARE);
}

CdAudioDevice::CdAudioDevice(std::unique_ptr<CdDrive> drive) : drive_(std::move(drive)) {}

MCIERROR CdAudioDevice::Command(UINT message, DWORD_PTR flags, DWORD_PTR param) {
    // These handlers take their block by reference, so it must exist before they are called. Play
    // is left out because it can run without one, and stop, pause and resume read none.
    const bool needsParms = message == MCI_STATUS || message == MCI_GETDEVCAPS ||
                            message == MCI_SET || message == MCI_SEEK || message == MCI_INFO;
    if (needsParms && param == 0) return MCIERR_NULL_PARAMETER_BLOCK;
    // Only DriveError is turned into a code; any other exception goes on to the caller.
    try {
        switch (message) {
            case MCI_STATUS:
                return Status(flags, *ParmsOf<MCI_STATUS_PARMS>(param));
            case MCI_GETDEVCAPS:
                return GetDevCaps(flags, *ParmsOf<MCI_GETDEVCAPS_PARMS>(param));
            case MCI_INFO:
                return Info(flags, *ParmsOf<MCI_CDA_INFO_PARMSA>(param));
            case MCI_SET:
                return Set(flags, *ParmsOf<MCI_SET_PARMS>(param));
            case MCI_PLAY:
                return Play(flags, ParmsOf<MCI_PLAY_PARMS>(param));
            case MCI_SEEK:
                return Seek(flags, *ParmsOf<MCI_SEEK_PARMS>(param));
            case MCI_STOP:
                drive_->Stop();
                return 0;
            case MCI_PAUSE:
                drive_->Pause();
                return 0;
            case MCI_RESUME:
                drive_->Resume();
                return 0;
            default:
                return MCIERR_UNRECOGNIZED_COMMAND;
        }
    } catch (const DriveError& error) {
        return MciErrorFor(error);
    }
}

int CdAudioDevice::CurrentPosition() {
    // Mode and position come from one reading, so the position cannot belong to a different moment
    // than the mode that vouches for it.
    const DriveState state = drive_->ReadState();
    if (!HasDisc(state.mode)) throw DriveError(DriveFault::NotReady, "no disc");
    return state.position;
}

MCIERROR CdAudioDevice::Status(DWORD_PTR flags, MCI_STATUS_PARMS& parms) {
    if (!(flags & MCI_STATUS_ITEM)) return MCIERR_MISSING_PARAMETER;
    const bool ofTrack = flags & MCI_TRACK;
    // These items are answered without the table of contents, so they can still be asked when
    // there is no disc to read one from.
    switch (parms.dwItem) {
        case MCI_STATUS_MODE:
            parms.dwReturn = ModeValue(drive_->ReadState().mode);
            return 0;
        case MCI_STATUS_TIME_FORMAT:
            parms.dwReturn = timeFormat_;
            return 0;
        case MCI_STATUS_READY:
        case MCI_STATUS_MEDIA_PRESENT:
            parms.dwReturn = HasDisc(drive_->ReadState().mode) ? kTrue : kFalse;
            return 0;
        default:
            break;
    }
    // Everything from here on needs the disc's table; if reading it throws, the command ends with
    // that fault, even for an item the switch below does not know.
    const DiscToc toc = drive_->ReadToc();
    switch (parms.dwItem) {
        case MCI_STATUS_POSITION: {
            // The first track's start is the answer for MCI_STATUS_START. A track given with
            // MCI_TRACK takes precedence over that flag, and with neither the head's position is
            // reported.
            int frame = toc.trackStarts.front();
            if (ofTrack)
                frame = toc.TrackStart(TrackOf(toc, parms.dwTrack));
            else if (!(flags & MCI_STATUS_START))
                frame = CurrentPosition();
            parms.dwReturn = EncodePosition(timeFormat_, toc, frame);
            return 0;
        }
        case MCI_STATUS_LENGTH:
            parms.dwReturn = ofTrack
                                 ? EncodeTrackLength(timeFormat_, toc, TrackOf(toc, parms.dwTrack))
                                 : EncodeDiscLength(timeFormat_, toc);
            return 0;
        case MCI_STATUS_NUMBER_OF_TRACKS:
            parms.dwReturn = static_cast<DWORD>(toc.trackStarts.size());
            return 0;
        case MCI_STATUS_CURRENT_TRACK:
            // Worked out from where the head is now, so it fails without a disc.
            parms.dwReturn = static_cast<DWORD>(toc.TrackAt(CurrentPosition()));
            return 0;
        default:
            return MCIERR_UNSUPPORTED_FUNCTION;
    }
}

// The answers are fixed for CD audio except for ejecting, which depends on the drive.
MCIERROR CdAudioDevice::GetDevCaps(DWORD_PTR flags, MCI_GETDEVCAPS_PARMS& parms) {
    if (!(flags & MCI_GETDEVCAPS_ITEM)) return MCIERR_MISSING_PARAMETER;
    switch (parms.dwItem) {
        case MCI_GETDEVCAPS_CAN_PLAY:
        case MCI_GETDEVCAPS_HAS_AUDIO:
            parms.dwReturn = kTrue;
            return 0;
        case MCI_GETDEVCAPS_CAN_RECORD:
        case MCI_GETDEVCAPS_HAS_VIDEO:
        case MCI_GETDEVCAPS_USES_FILES:
        case MCI_GETDEVCAPS_COMPOUND_DEVICE:
        case MCI_GETDEVCAPS_CAN_SAVE:
            parms.dwReturn = kFalse;
            return 0;
        case MCI_GETDEVCAPS_CAN_EJECT:
            parms.dwReturn = drive_->CanEject() ? kTrue : kFalse;
            return 0;
        case MCI_GETDEVCAPS_DEVICE_TYPE:
            parms.dwReturn = MCI_DEVTYPE_CD_AUDIO;
            return 0;
        default:
            return MCIERR_UNSUPPORTED_FUNCTION;
    }
}

MCIERROR CdAudioDevice::Info(DWORD_PTR flags, MCI_CDA_INFO_PARMSA& parms) {
    const DWORD_PTR items = flags & (MCI_CDA_INFO_TITLE | MCI_CDA_INFO_PERFORMER);
    if (items == 0) return MCIERR_MISSING_PARAMETER;
    // Title and performer are separate bits, so more than one bit set means both were asked for
    // and there is no single answer.
    if (std::popcount(items) > 1) return MCIERR_FLAGS_NOT_COMPATIBLE;
    if (!parms.lpstrReturn || parms.dwRetSize == 0) return MCIERR_PARAM_OVERFLOW;
    const DiscText text = drive_->ReadCdText();
    // The album's entry stands unless a track is named.
    CdTextEntry entry = text.album;
    if (flags & MCI_TRACK) {
        const int track = TrackOf(drive_->ReadToc(), parms.dwTrack);
        const auto found = text.tracks.find(track);
        // A track that is on the disc but has no text gives an empty string and success, not an
        // error.
        entry = found == text.tracks.end() ? CdTextEntry{} : found->second;
    }
    const std::string& answer = items == MCI_CDA_INFO_TITLE ? entry.title : entry.performer;
    // Equal sizes are refused too, since the terminating zero needs room: 10 characters take a
    // buffer of at least 11. Nothing is written when the answer does not fit.
    if (answer.size() >= parms.dwRetSize) return MCIERR_PARAM_OVERFLOW;
    answer.copy(parms.lpstrReturn, answer.size());
    // std::string::copy writes no terminating zero, so it is added here.
    parms.lpstrReturn[answer.size()] = '\0';
    return 0;
}

MCIERROR CdAudioDevice::Set(DWORD_PTR flags, const MCI_SET_PARMS& parms) {
    constexpr DWORD_PTR kKnown = MCI_SET_TIME_FORMAT | MCI_SET_DOOR_OPEN | MCI_SET_DOOR_CLOSED;
    constexpr DWORD_PTR kCommon = MCI_NOTIFY | MCI_WAIT;
    // Unknown flags are refused before anything changes. MCI_NOTIFY and MCI_WAIT pass but have no
    // effect here.
    if (flags & ~(kKnown | kCommon)) return MCIERR_UNSUPPORTED_FUNCTION;
    if (!(flags & kKnown)) return MCIERR_MISSING_PARAMETER;
    if ((flags & MCI_SET_DOOR_OPEN) && (flags & MCI_SET_DOOR_CLOSED))
        return MCIERR_FLAGS_NOT_COMPATIBLE;
    if (flags & MCI_SET_TIME_FORMAT) {
        // Checked before the door moves, so a bad format leaves the drive alone. A good one stays
        // set even if the door command then throws.
        if (!IsCdTimeFormat(parms.dwTimeFormat)) return MCIERR_BAD_TIME_FORMAT;
        timeFormat_ = parms.dwTimeFormat;
    }
    if (flags & MCI_SET_DOOR_OPEN) drive_->Eject();
    if (flags & MCI_SET_DOOR_CLOSED) drive_->CloseDoor();
    return 0;
}

MCIERROR CdAudioDevice::Play(DWORD_PTR flags, const MCI_PLAY_PARMS* parms) {
    // The block is read only for the positions these flags announce, so a plain play may come
    // without one.
    if ((flags & (MCI_FROM | MCI_TO)) && !parms) return MCIERR_NULL_PARAMETER_BLOCK;
    const DiscToc toc = drive_->ReadToc();
    // Without MCI_FROM the play goes on from the head's position, which throws when there is no
    // disc; without MCI_TO it runs to the lead-out.
    const int from =
        flags & MCI_FROM ? DecodePosition(timeFormat_, toc, parms->dwFrom) : CurrentPosition();
    const int to = flags & MCI_TO ? DecodePosition(timeFormat_, toc, parms->dwTo) : toc.leadOut;
    // An empty range is refused like a backward one, before the drive is told to play.
    if (from >= to) return MCIERR_OUTOFRANGE;
    // Data is never heard. A drive refuses to play audio from a data track,
    // and the CD-audio device passes that on as a hardware error.
    auto audio = toc.AudioBetween(from, to);
    // An enhanced CD played to the end of its audio stands where its data
    // begins, short of the disc's length: a play that goes on from there
    // starts the audio again, as one at the end of an audio disc does.
    if (!audio && !(flags & MCI_FROM)) audio = toc.AudioBetween(toc.trackStarts.front(), to);
    // Thrown, not returned, so it takes the same way through MciErrorFor as a fault from the
    // drive.
    if (!audio) throw DriveError(DriveFault::Hardware, "no audio track follows");
    // Plays the stretch that AudioBetween found, which need not be the range asked for.
    drive_->Play(audio->first, audio->second);
    return 0;
}

MCIERROR CdAudioDevice::Seek(DWORD_PTR flags, const MCI_SEEK_PARMS& parms) {
    const DWORD_PTR targets = flags & (MCI_SEEK_TO_START | MCI_SEEK_TO_END | MCI_TO);
    if (targets == 0) return MCIERR_MISSING_PARAMETER;
    // Exactly one target is allowed, so at most one of the two assignments below takes effect.
    if (std::popcount(targets) > 1) return MCIERR_FLAGS_NOT_COMPATIBLE;
    const DiscToc toc = drive_->ReadToc();
    // Already the answer for MCI_SEEK_TO_START, which therefore needs no branch of its own.
    int frame = toc.trackStarts.front();
    if (flags & MCI_SEEK_TO_END) frame = toc.leadOut;
    if (flags & MCI_TO) frame = DecodePosition(timeFormat_, toc, parms.dwTo);
    drive_->Seek(frame);
    return 0;
}

}  // namespace platform
