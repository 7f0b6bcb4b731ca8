#pragma once
// The main panel: seven buttons that drive the CD, the keys 1 to 6 and Esc,
// and the settings loaded at creation and stored at exit.

#include <memory>

#include "components/Magnet.h"
#include "components/radeCap.h"
#include "core/Settings.h"
#include "platform/app/FirstFrame.h"
#include "platform/mpris/MediaControls.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Forms.h"

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* Owner);
    ~TForm1() override;

    std::string ClassName() const override { return "TForm1"; }

    TSpeedButton* SpeedButton1 = nullptr;
    TSpeedButton* SpeedButton2 = nullptr;
    TSpeedButton* SpeedButton3 = nullptr;
    TSpeedButton* SpeedButton4 = nullptr;
    TSpeedButton* SpeedButton5 = nullptr;
    TSpeedButton* SpeedButton6 = nullptr;
    TSpeedButton* SpeedButton7 = nullptr;
    RUduzUvorazu* ViviRurezor1 = nullptr;
    // Snaps the panel to the desktop's edges when a move ends.
    TMagnet* Magnet1 = nullptr;

    // The drive every CD command goes to, as SetDrive received it; 0 is the
    // default CD audio device.
    char CurrentDrive;
    // The last press of Pause paused the disc.
    bool Paused;
    TUstawienia Settings;
    // Set once the settings dialog removed the program's registry information;
    // nothing is stored at exit then.
    bool RegistryWiped;
    // The desktop's media keys and controls, carried out by the handlers below;
    // made once the panel's first frame is on screen, which needs neither the
    // bus connection nor the name.
    std::unique_ptr<platform::MediaControls> MediaControls;
    std::unique_ptr<platform::AfterFirstFrame> MediaControlsStart;

    // Sends later CD commands to drive c (0: the default device) and shows it
    // in the caption.
    void SetDrive(char c);
    // Applies the settings the panel carries out itself at creation.
    void ApplySettings(TUstawienia s);

    void SpeedButton1Click(TObject* Sender);
    void SpeedButton2Click(TObject* Sender);
    void SpeedButton3Click(TObject* Sender);
    void SpeedButton4Click(TObject* Sender);
    void SpeedButton5Click(TObject* Sender);
    void SpeedButton6Click(TObject* Sender);
    void SpeedButton7Click(TObject* Sender);
    void FormCreate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);

    // The session manager asks for the program's state before logging out:
    // what the close would save is saved, and nothing else happens.
    void SaveSession();

protected:
    void WndProc(TMessage& message) override;

private:
    void WMWindowPosChanged(const WINDOWPOS& pos);
    // The two parts of the close after the dialog's state is taken.
    void StopAtExit();
    void SaveAtExit();
    // The desktop's requests that no button makes as they are.
    void MediaPause();
    void MediaPrevious();
    void MediaRaise();
};

extern TForm1* Form1;
