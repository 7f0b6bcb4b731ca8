#include "forms/fSpindo2.h"

#include "core/CDCommand.h"
#include "forms/fSettings.h"
#include "forms/fSpindo2Layout.h"
#include "platform/text/AsciiText.h"
#include "platform/vcl/SessionEnd.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win32/Keys.h"
#include "platform/win32/WinUser.h"

TForm1* Form1 = nullptr;

namespace {

// The digit keys 1 to 6 of the main keyboard press the buttons from the left.
constexpr WORD kKeyPlay = '1';
constexpr WORD kKeyNext = '2';
constexpr WORD kKeyPause = '3';
constexpr WORD kKeyStop = '4';
constexpr WORD kKeyEject = '5';
constexpr WORD kKeyOptions = '6';

}  // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {
    SetOnCreate([this](TObject* sender) { FormCreate(sender); });
    SetOnClose([this](TObject* sender, TCloseAction& action) { FormClose(sender, action); });
    SetOnKeyDown(
        [this](TObject* sender, WORD& key, TShiftState shift) { FormKeyDown(sender, key, shift); });
    LoadFormLayout(*this, Form1Properties(), Form1Components(*this));
    CurrentDrive = 0;
    Paused = false;
    RegistryWiped = false;
    Settings = TUstawienia{};
    MediaControlsStart = std::make_unique<platform::AfterFirstFrame>([this] {
        MediaControls = std::make_unique<platform::MediaControls>(
            platform::MediaActions{
                .play = [this] { SpeedButton1Click(nullptr); },
                .pause = [this] { MediaPause(); },
                .stop = [this] { SpeedButton4Click(nullptr); },
                .next = [this] { SpeedButton2Click(nullptr); },
                .previous = [this] { MediaPrevious(); },
                .raise = [this] { MediaRaise(); },
                .quit = [this] { Close(); },
            },
            [this] { return CurrentDrive; }, platform::MediaControlsTiming{},
            [] { return LoadLookUpDiscNames(RegistryKey); });
    });
    platform::SetSessionSave([this] { SaveSession(); });
}

TForm1::~TForm1() { platform::SetSessionSave(nullptr); }

void TForm1::SetDrive(char c) {
    CurrentDrive = c;
    if (c != 0)
        SetCaption(std::string(" Light Spindo (") + platform::AsciiUpper(c) + ":)");
    else
        SetCaption(" Light Spindo");
    // The caption bar does not watch the caption text.
    ViviRurezor1->UpdateCaption();
    // The desktop now shows another drive's disc.
    if (MediaControls) MediaControls->Refresh();
}

void TForm1::ApplySettings(TUstawienia s) {
    Magnet1->SetActive(s.DockMainPanelToDesktopBorders);
    if (s.RememberWindowPosition) LoadWindowPosition(this, WindowRegistryKey);
    SetWindowPos(Handle(), s.MainPanelAlwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, Left(), Top(),
                 Width(), Height(), SWP_NOMOVE | SWP_NOSIZE);
}

void TForm1::SpeedButton1Click(TObject*) {
    CDCommand(Paused ? cdResume : cdPlay, CurrentDrive);
    Paused = false;
}

void TForm1::SpeedButton2Click(TObject*) { CDCommand(cdNext, CurrentDrive); }

void TForm1::SpeedButton3Click(TObject*) {
    if (Paused) {
        CDCommand(cdResume, CurrentDrive);
        Paused = false;
    } else {
        CDCommand(cdPause, CurrentDrive);
        Paused = true;
    }
}

void TForm1::SpeedButton4Click(TObject*) { CDCommand(cdStop, CurrentDrive); }

void TForm1::SpeedButton5Click(TObject*) { CDCommand(cdEject, CurrentDrive); }

void TForm1::SpeedButton6Click(TObject*) { Close(); }

void TForm1::SpeedButton7Click(TObject*) {
    Form3->SetVisible(!Form3->Visible());
    SpeedButton7->SetDown(Form3->Visible());
}

void TForm1::FormCreate(TObject*) {
    Settings = LoadSettings(RegistryKey);
    ApplySettings(Settings);
}

void TForm1::FormClose(TObject*, TCloseAction&) {
    if (Form3) Form3->GetSettings(&Settings);
    if (Settings.StopBeforeExit) StopAtExit();
    SaveAtExit();
}

void TForm1::StopAtExit() {
    try {
        SpeedButton4Click(nullptr);
    } catch (const std::exception& error) {
        // An error ends the close, so that the user can mend it and close
        // again; when the session ends nobody can, and the settings still count.
        if (!platform::SessionEnding()) throw;
        Application->HandleException(error);
    }
}

void TForm1::SaveAtExit() {
    if (RegistryWiped) return;
    // A store that cannot be saved is reported, with the file and the reason,
    // and the panel still closes, or it could never be ended: the first save
    // that fails ends the saving, since the next would fail the same way.
    try {
        if (Settings.RememberWindowPosition) SaveWindowPosition(this, WindowRegistryKey);
        SaveSettings(RegistryKey, Settings);
    } catch (const ERegistryException& error) {
        Application->HandleException(error);
    }
}

void TForm1::WndProc(TMessage& message) {
    if (message.Msg == WM_WINDOWPOSCHANGED)
        WMWindowPosChanged(*reinterpret_cast<const WINDOWPOS*>(message.LParam));
    TForm::WndProc(message);
}

void TForm1::WMWindowPosChanged(const WINDOWPOS& pos) {
    // The desktop's own window menu and shortcuts keep the panel above others
    // or let it go: the setting follows what the user chose there, in the
    // dialog's box too, from which the setting is saved at exit.
    if (pos.flags & SWP_NOZORDER) return;
    if (pos.hwndInsertAfter != HWND_TOPMOST && pos.hwndInsertAfter != HWND_NOTOPMOST) return;
    Settings.MainPanelAlwaysOnTop = pos.hwndInsertAfter == HWND_TOPMOST;
    if (Form3) Form3->CheckBox4->SetChecked(Settings.MainPanelAlwaysOnTop);
}

void TForm1::SaveSession() {
    if (Form3) Form3->GetSettings(&Settings);
    SaveAtExit();
}

void TForm1::FormKeyDown(TObject*, WORD& Key, TShiftState) {
    if (Key == VK_ESCAPE) Close();
    if (Key == kKeyPlay) SpeedButton1Click(nullptr);
    if (Key == kKeyNext) SpeedButton2Click(nullptr);
    if (Key == kKeyPause) SpeedButton3Click(nullptr);
    if (Key == kKeyStop) SpeedButton4Click(nullptr);
    if (Key == kKeyEject) SpeedButton5Click(nullptr);
    if (Key == kKeyOptions) SpeedButton7Click(nullptr);
}

void TForm1::MediaPause() {
    // The desktop asks for a pause only while the disc plays, so a set Paused
    // is out of date (the disc was resumed elsewhere) and Pause must pause.
    Paused = false;
    SpeedButton3Click(nullptr);
}

void TForm1::MediaPrevious() { CDCommand(cdPrevious, CurrentDrive); }

void TForm1::MediaRaise() {
    if (IsIconic(Handle())) ShowWindow(Handle(), SW_RESTORE);
    Show();
    BringWindowToTop(Handle());
    SetActiveWindow(Handle());
}
