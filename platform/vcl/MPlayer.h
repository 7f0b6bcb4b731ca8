#pragma once
// TMediaPlayer: the media player control, driving an MCI device through
// mciSendCommandA. Only the device side is here; the control's own buttons are
// never shown. Requests that the component library sends "notified" go out
// without MCI_NOTIFY and without MCI_WAIT: they return at once, and no
// notification is asked for.

#include <optional>
#include <string>

#include "platform/mci/MMSystem.h"
#include "platform/vcl/Controls.h"

enum TMPDeviceTypes {
    dtAutoSelect,
    dtAVIVideo,
    dtCDAudio,
    dtDAT,
    dtDigitalVideo,
    dtMMMovie,
    dtOther,
    dtOverlay,
    dtScanner,
    dtSequencer,
    dtVCR,
    dtVideodisc,
    dtWaveAudio,
};

class TMediaPlayer : public TWinControl {
public:
    explicit TMediaPlayer(TComponent* owner);
    // Closes the device when it is still open.
    ~TMediaPlayer() override;

    bool Shareable() const { return shareable_; }
    void SetShareable(bool shareable) { shareable_ = shareable; }
    TMPDeviceTypes DeviceType() const { return deviceType_; }
    void SetDeviceType(TMPDeviceTypes deviceType) { deviceType_ = deviceType; }
    // The element to open, such as "D:"; empty opens the type's default device.
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& fileName) { fileName_ = fileName; }
    // Play seeks to the start first when the medium stands at its end.
    bool AutoRewind() const { return autoRewind_; }
    void SetAutoRewind(bool autoRewind) { autoRewind_ = autoRewind; }
    MCIDEVICEID DeviceID() const { return deviceId_; }

    // Opens the device and sets its time format to TMSF; throws EMCIDeviceError
    // with the device's error text when it does not open. Any device this player
    // had open is closed first.
    void Open();
    // Closes the device; a failed close leaves it counted as open.
    void Close();
    // Each command below ignores the device's errors, as the component does
    // once the device is open.
    void Play();
    void Stop();
    // To the next track's start; keeps playing when it was playing.
    void Next();
    // To the current track's start, or the previous track's within the first second.
    void Previous();
    // Pauses when playing, resumes when paused, otherwise nothing.
    void Pause();
    // Resumes; plays from the current position when the device cannot resume.
    void Resume();
    // Opens the door when the device said at the open that it can.
    void Eject();

private:
    MCIERROR Send(UINT message, DWORD flags, void* parms);
    // A waited status query; 0 when the device does not answer.
    DWORD Status(DWORD item, DWORD flags = 0, DWORD track = 0);
    DWORD DeviceCaps(DWORD item);
    // Plays from `from` when given, else from the current position.
    void PlayFrom(std::optional<DWORD> from);
    // Plays from the position when the mode is playing, else seeks there.
    void MoveTo(DWORD position, DWORD mode);
    void SeekWaited(DWORD flags, DWORD to = 0);

    bool shareable_ = false;
    TMPDeviceTypes deviceType_ = dtAutoSelect;
    std::string fileName_;
    bool autoRewind_ = true;
    MCIDEVICEID deviceId_ = 0;
    bool open_ = false;
    bool canEject_ = false;
};
