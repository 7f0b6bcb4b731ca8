#pragma once
// The Media Control Interface as the program calls it: mciSendCommandA with
// the command messages, flags and parameter records of winmm, under their own
// names and numeric values. Every request completes before the call returns;
// a CD that was told to play goes on playing on its own.

#include <cstdint>

using BOOL = int;
using UINT = unsigned int;
using DWORD = std::uint32_t;
using DWORD_PTR = std::uintptr_t;
using LPCSTR = const char*;
using LPSTR = char*;
using MCIERROR = DWORD;
using MCIDEVICEID = UINT;

// Command messages.
constexpr UINT MCI_OPEN = 0x0803;
constexpr UINT MCI_CLOSE = 0x0804;
constexpr UINT MCI_PLAY = 0x0806;
constexpr UINT MCI_SEEK = 0x0807;
constexpr UINT MCI_STOP = 0x0808;
constexpr UINT MCI_PAUSE = 0x0809;
constexpr UINT MCI_GETDEVCAPS = 0x080B;
constexpr UINT MCI_INFO = 0x080A;
constexpr UINT MCI_SET = 0x080D;
constexpr UINT MCI_STATUS = 0x0814;
constexpr UINT MCI_WHERE = 0x0843;
constexpr UINT MCI_RESUME = 0x0855;

// Flags common to every command.
constexpr DWORD MCI_NOTIFY = 0x00000001;
constexpr DWORD MCI_WAIT = 0x00000002;
constexpr DWORD MCI_FROM = 0x00000004;
constexpr DWORD MCI_TO = 0x00000008;
constexpr DWORD MCI_TRACK = 0x00000010;

// MCI_OPEN flags.
constexpr DWORD MCI_OPEN_SHAREABLE = 0x00000100;
constexpr DWORD MCI_OPEN_ELEMENT = 0x00000200;
constexpr DWORD MCI_OPEN_ALIAS = 0x00000400;
constexpr DWORD MCI_OPEN_ELEMENT_ID = 0x00000800;
constexpr DWORD MCI_OPEN_TYPE_ID = 0x00001000;
constexpr DWORD MCI_OPEN_TYPE = 0x00002000;

// MCI_SEEK flags.
constexpr DWORD MCI_SEEK_TO_START = 0x00000100;
constexpr DWORD MCI_SEEK_TO_END = 0x00000200;

// MCI_STATUS flags and items.
constexpr DWORD MCI_STATUS_ITEM = 0x00000100;
constexpr DWORD MCI_STATUS_START = 0x00000200;
constexpr DWORD MCI_STATUS_LENGTH = 0x00000001;
constexpr DWORD MCI_STATUS_POSITION = 0x00000002;
constexpr DWORD MCI_STATUS_NUMBER_OF_TRACKS = 0x00000003;
constexpr DWORD MCI_STATUS_MODE = 0x00000004;
constexpr DWORD MCI_STATUS_MEDIA_PRESENT = 0x00000005;
constexpr DWORD MCI_STATUS_TIME_FORMAT = 0x00000006;
constexpr DWORD MCI_STATUS_READY = 0x00000007;
constexpr DWORD MCI_STATUS_CURRENT_TRACK = 0x00000008;

// MCI_INFO items of this layer's CD-audio driver, which winmm's does not have:
// the disc's CD-Text, or with MCI_TRACK a track's, in UTF-8 and empty where
// the disc gives none.
constexpr DWORD MCI_CDA_INFO_TITLE = 0x00010000;
constexpr DWORD MCI_CDA_INFO_PERFORMER = 0x00020000;

// MCI_SET flags.
constexpr DWORD MCI_SET_DOOR_OPEN = 0x00000100;
constexpr DWORD MCI_SET_DOOR_CLOSED = 0x00000200;
constexpr DWORD MCI_SET_TIME_FORMAT = 0x00000400;

// MCI_GETDEVCAPS flag and items.
constexpr DWORD MCI_GETDEVCAPS_ITEM = 0x00000100;
constexpr DWORD MCI_GETDEVCAPS_CAN_RECORD = 0x00000001;
constexpr DWORD MCI_GETDEVCAPS_HAS_AUDIO = 0x00000002;
constexpr DWORD MCI_GETDEVCAPS_HAS_VIDEO = 0x00000003;
constexpr DWORD MCI_GETDEVCAPS_DEVICE_TYPE = 0x00000004;
constexpr DWORD MCI_GETDEVCAPS_USES_FILES = 0x00000005;
constexpr DWORD MCI_GETDEVCAPS_COMPOUND_DEVICE = 0x00000006;
constexpr DWORD MCI_GETDEVCAPS_CAN_EJECT = 0x00000007;
constexpr DWORD MCI_GETDEVCAPS_CAN_PLAY = 0x00000008;
constexpr DWORD MCI_GETDEVCAPS_CAN_SAVE = 0x00000009;

// MCI_WHERE flag of the video-capable devices: the source rectangle.
constexpr DWORD MCI_DGV_WHERE_SOURCE = 0x00020000;

// Device modes, as MCI_STATUS_MODE answers them.
constexpr DWORD MCI_STRING_OFFSET = 512;
constexpr DWORD MCI_MODE_NOT_READY = MCI_STRING_OFFSET + 12;
constexpr DWORD MCI_MODE_STOP = MCI_STRING_OFFSET + 13;
constexpr DWORD MCI_MODE_PLAY = MCI_STRING_OFFSET + 14;
constexpr DWORD MCI_MODE_RECORD = MCI_STRING_OFFSET + 15;
constexpr DWORD MCI_MODE_SEEK = MCI_STRING_OFFSET + 16;
constexpr DWORD MCI_MODE_PAUSE = MCI_STRING_OFFSET + 17;
constexpr DWORD MCI_MODE_OPEN = MCI_STRING_OFFSET + 18;

// Device types, as MCI_GETDEVCAPS_DEVICE_TYPE answers them.
constexpr DWORD MCI_DEVTYPE_CD_AUDIO = 516;

// Time formats; CD audio speaks milliseconds, MSF and TMSF.
constexpr DWORD MCI_FORMAT_MILLISECONDS = 0;
constexpr DWORD MCI_FORMAT_HMS = 1;
constexpr DWORD MCI_FORMAT_MSF = 2;
constexpr DWORD MCI_FORMAT_FRAMES = 3;
constexpr DWORD MCI_FORMAT_SMPTE_24 = 4;
constexpr DWORD MCI_FORMAT_SMPTE_25 = 5;
constexpr DWORD MCI_FORMAT_SMPTE_30 = 6;
constexpr DWORD MCI_FORMAT_SMPTE_30DROP = 7;
constexpr DWORD MCI_FORMAT_BYTES = 8;
constexpr DWORD MCI_FORMAT_SAMPLES = 9;
constexpr DWORD MCI_FORMAT_TMSF = 10;

// Error codes.
constexpr MCIERROR MCIERR_BASE = 256;
constexpr MCIERROR MCIERR_INVALID_DEVICE_ID = MCIERR_BASE + 1;
constexpr MCIERROR MCIERR_UNRECOGNIZED_COMMAND = MCIERR_BASE + 5;
constexpr MCIERROR MCIERR_HARDWARE = MCIERR_BASE + 6;
constexpr MCIERROR MCIERR_INVALID_DEVICE_NAME = MCIERR_BASE + 7;
constexpr MCIERROR MCIERR_DEVICE_OPEN = MCIERR_BASE + 9;
constexpr MCIERROR MCIERR_MISSING_PARAMETER = MCIERR_BASE + 17;
constexpr MCIERROR MCIERR_UNSUPPORTED_FUNCTION = MCIERR_BASE + 18;
constexpr MCIERROR MCIERR_DEVICE_NOT_READY = MCIERR_BASE + 20;
constexpr MCIERROR MCIERR_OUTOFRANGE = MCIERR_BASE + 26;
constexpr MCIERROR MCIERR_FLAGS_NOT_COMPATIBLE = MCIERR_BASE + 28;
constexpr MCIERROR MCIERR_DEVICE_TYPE_REQUIRED = MCIERR_BASE + 31;
constexpr MCIERROR MCIERR_MUST_USE_SHAREABLE = MCIERR_BASE + 35;
constexpr MCIERROR MCIERR_BAD_TIME_FORMAT = MCIERR_BASE + 37;
constexpr MCIERROR MCIERR_NULL_PARAMETER_BLOCK = MCIERR_BASE + 41;
constexpr MCIERROR MCIERR_PARAM_OVERFLOW = MCIERR_BASE + 43;
constexpr MCIERROR MCIERR_NONAPPLICABLE_FUNCTION = MCIERR_BASE + 46;
constexpr MCIERROR MCIERR_DEVICE_NOT_INSTALLED = MCIERR_BASE + 50;
// Codes from here up carry a text that the driver gave with the error.
constexpr MCIERROR MCIERR_CUSTOM_DRIVER_BASE = MCIERR_BASE + 256;

// Parameter records.
struct MCI_GENERIC_PARMS {
    DWORD_PTR dwCallback;
};

struct MCI_OPEN_PARMSA {
    DWORD_PTR dwCallback;
    MCIDEVICEID wDeviceID;
    LPCSTR lpstrDeviceType;
    LPCSTR lpstrElementName;
    LPCSTR lpstrAlias;
};

struct MCI_PLAY_PARMS {
    DWORD_PTR dwCallback;
    DWORD dwFrom;
    DWORD dwTo;
};

struct MCI_SEEK_PARMS {
    DWORD_PTR dwCallback;
    DWORD dwTo;
};

struct MCI_STATUS_PARMS {
    DWORD_PTR dwCallback;
    DWORD_PTR dwReturn;
    DWORD dwItem;
    DWORD dwTrack;
};

// The answer of MCI_INFO: a text of at most dwRetSize bytes with its zero.
// dwTrack names the track of an item asked with MCI_TRACK.
struct MCI_CDA_INFO_PARMSA {
    DWORD_PTR dwCallback;
    LPSTR lpstrReturn;
    DWORD dwRetSize;
    DWORD dwTrack;
};

struct MCI_SET_PARMS {
    DWORD_PTR dwCallback;
    DWORD dwTimeFormat;
    DWORD dwAudio;
};

struct MCI_GETDEVCAPS_PARMS {
    DWORD_PTR dwCallback;
    DWORD dwReturn;
    DWORD dwItem;
};

struct MCI_DGV_RECT_PARMS {
    DWORD_PTR dwCallback;
    struct {
        std::int32_t left, top, right, bottom;
    } rc;
};

// Track, minutes, seconds and frames in one word, track in the lowest byte.
constexpr DWORD MCI_MAKE_TMSF(unsigned t, unsigned m, unsigned s, unsigned f) {
    return (t & 0xFF) | (m & 0xFF) << 8 | (s & 0xFF) << 16 | (f & 0xFF) << 24;
}
constexpr unsigned MCI_TMSF_TRACK(DWORD tmsf) { return tmsf & 0xFF; }
constexpr unsigned MCI_TMSF_MINUTE(DWORD tmsf) { return tmsf >> 8 & 0xFF; }
constexpr unsigned MCI_TMSF_SECOND(DWORD tmsf) { return tmsf >> 16 & 0xFF; }
constexpr unsigned MCI_TMSF_FRAME(DWORD tmsf) { return tmsf >> 24 & 0xFF; }

// Minutes, seconds and frames in one word, minutes in the lowest byte.
constexpr DWORD MCI_MAKE_MSF(unsigned m, unsigned s, unsigned f) {
    return (m & 0xFF) | (s & 0xFF) << 8 | (f & 0xFF) << 16;
}
constexpr unsigned MCI_MSF_MINUTE(DWORD msf) { return msf & 0xFF; }
constexpr unsigned MCI_MSF_SECOND(DWORD msf) { return msf >> 8 & 0xFF; }
constexpr unsigned MCI_MSF_FRAME(DWORD msf) { return msf >> 16 & 0xFF; }

// Sends one command to a device; device 0 with MCI_OPEN opens one and writes
// its ID into the open record. Returns 0, or the error code of the failure.
MCIERROR mciSendCommandA(MCIDEVICEID IDDevice, UINT uMsg, DWORD_PTR fdwCommand, DWORD_PTR dwParam);

inline MCIERROR mciSendCommand(MCIDEVICEID IDDevice, UINT uMsg, DWORD_PTR fdwCommand,
                               DWORD_PTR dwParam) {
    return mciSendCommandA(IDDevice, uMsg, fdwCommand, dwParam);
}

// Writes the text of an error code into the buffer, cut to fit with its
// terminating zero. For a code it does not know it writes "Unknown error code"
// and returns FALSE; it also returns FALSE when there is no buffer.
BOOL mciGetErrorStringA(MCIERROR mcierr, LPSTR pszText, UINT cchText);
