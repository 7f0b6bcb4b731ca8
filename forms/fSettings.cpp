#include "forms/fSettings.h"

#include <algorithm>

#include "forms/fSettingsLayout.h"
#include "forms/fSpindo2.h"
#include "platform/drives/DriveType.h"
#include "platform/vcl/SysUtils.h"

TForm3* Form3 = nullptr;

namespace {

constexpr char kEscape = 27;
constexpr char kOptionsKey = '6';

// Runs change; a registry error it raises is shown by the application's error
// report, and the dialog goes on. Whether change ran to its end.
template <typename Change>
bool Reported(Change change) {
    try {
        change();
        return true;
    } catch (const ERegistryException& error) {
        Application->HandleException(error);
        return false;
    }
}

}  // namespace

TForm3::TForm3(TComponent* Owner) : TForm(Owner) {
    SetOnActivate([this](TObject* sender) { FormActivate(sender); });
    SetOnClose([this](TObject* sender, TCloseAction& action) { FormClose(sender, action); });
    SetOnKeyPress([this](TObject* sender, char& key) { FormKeyPress(sender, key); });
    LoadFormLayout(*this, Form3Properties(), Form3Components(*this));

    ListDrives();
    ListBox1->SetEnabled(ListBox1->Items()->Count() > 0 && !CheckBox3->Checked());
    ShowSettings(Form1->Settings);
    if (Form1->Settings.RestoreLastDrive) RestoreLastDrive();
    // Before the panel is first shown, on the drive chosen so far. A play that
    // fails is reported and the start goes on: ending here would end every start,
    // and the user could never reach this dialog to change the setting.
    if (Form1->Settings.PlayAfterLaunch) {
        try {
            Form1->SpeedButton1Click(nullptr);
        } catch (const std::exception& error) {
            Application->HandleException(error);
        }
    }

    FullClientHeight = ClientHeight();
    VersionLabelOffset = Label4->Top() - Panel2->Top();
    CreditLineOffset = Label2->Top() - Panel2->Top();
    Collapsed = 0;
    if (!Form1->Settings.SettingsAdvanced) Button2Click(nullptr);
}

void TForm3::ListDrives() {
    // Drive letters a to y; z is never probed.
    for (char letter = 'a'; letter <= 'y'; ++letter) {
        const char root[] = {letter, ':', '\\', '\0'};
        if (GetDriveTypeA(root) == DRIVE_CDROM) ListBox1->Items()->Add(root);
    }
}

void TForm3::RestoreLastDrive() {
    for (int i = 0; i < ListBox1->Items()->Count(); ++i)
        if (ListBox1->Items()->Strings(i) == Form1->Settings.LastDrive) ListBox1->SetItemIndex(i);
    if (!Form1->Settings.PlayFromDefaultCDAudio && ListBox1->ItemIndex() >= 0)
        Form1->SetDrive(ListBox1->Items()->Strings(ListBox1->ItemIndex())[0]);
}

void TForm3::ShowSettings(TUstawienia s) {
    CheckBox3->SetChecked(s.PlayFromDefaultCDAudio);
    CheckBox1->SetChecked(s.RememberWindowPosition);
    CheckBox4->SetChecked(s.MainPanelAlwaysOnTop);
    CheckBox9->SetChecked(s.DockMainPanelToDesktopBorders);
    CheckBox10->SetChecked(s.RemoveApplicationFromTaskbar);
    CheckBox2->SetChecked(AutoStartEntry(AutoStartName, "", AutoStartQuery));
    CheckBox7->SetChecked(s.RestoreLastDrive);
    CheckBox5->SetChecked(s.PlayAfterLaunch);
    CheckBox6->SetChecked(s.StopBeforeExit);
}

void TForm3::GetSettings(TUstawienia* out) {
    out->PlayFromDefaultCDAudio = CheckBox3->Checked();
    out->RememberWindowPosition = CheckBox1->Checked();
    out->MainPanelAlwaysOnTop = CheckBox4->Checked();
    out->DockMainPanelToDesktopBorders = CheckBox9->Checked();
    out->RemoveApplicationFromTaskbar = CheckBox10->Checked();
    out->RestoreLastDrive = CheckBox7->Checked();
    out->PlayAfterLaunch = CheckBox5->Checked();
    out->StopBeforeExit = CheckBox6->Checked();
    out->SettingsAdvanced = Collapsed == 0;
    if (ListBox1->ItemIndex() >= 0)
        out->LastDrive = ListBox1->Items()->Strings(ListBox1->ItemIndex());
}

void TForm3::ListBox1Click(TObject*) {
    if (ListBox1->ItemIndex() < 0) return;
    Form1->SetDrive(ListBox1->Items()->Strings(ListBox1->ItemIndex())[0]);
}

void TForm3::CheckBox2Click(TObject*) {
    const std::string program = Application->ExeName();
    // An entry that already starts this program is left alone: at every start the
    // box is ticked from the entry, and rewriting it unchanged could only fail.
    if (CheckBox2->Checked() && AutoStartCommand(AutoStartName) == program) return;
    // A failure is reported; the entry the desktop has stays as it is, and the
    // start goes on.
    Reported([&] {
        AutoStartEntry(AutoStartName, program,
                       CheckBox2->Checked() ? AutoStartWrite : AutoStartDelete);
    });
    // The box shows whether the program starts at log-on, also when the entry
    // could not be written or removed, or its folder not opened. Showing it
    // changes nothing more on disk.
    const bool onDisk = AutoStartEntry(AutoStartName, "", AutoStartQuery);
    if (CheckBox2->Checked() != onDisk) {
        const TNotifyEvent handler = CheckBox2->OnClick();
        CheckBox2->SetOnClick(nullptr);
        CheckBox2->SetChecked(onDisk);
        CheckBox2->SetOnClick(handler);
    }
}

void TForm3::CheckBox3Click(TObject*) {
    ListBox1->SetEnabled(ListBox1->Items()->Count() > 0 && !CheckBox3->Checked());
    if (CheckBox3->Checked()) Form1->SetDrive(0);
}

void TForm3::CheckBox4Click(TObject*) {
    Form1->Settings.MainPanelAlwaysOnTop = CheckBox4->Checked();
    SetWindowPos(Form1->Handle(), CheckBox4->Checked() ? HWND_TOPMOST : HWND_NOTOPMOST,
                 Form1->Left(), Form1->Top(), Form1->Width(), Form1->Height(),
                 SWP_NOMOVE | SWP_NOSIZE);
}

void TForm3::CheckBox9Click(TObject*) {
    Form1->Settings.DockMainPanelToDesktopBorders = CheckBox9->Checked();
    Form1->Magnet1->SetActive(CheckBox9->Checked());
}

void TForm3::CheckBox10Click(TObject*) {
    ShowWindow(Application->Handle(), CheckBox10->Checked() ? SW_HIDE : SW_SHOW);
}

void TForm3::Button1Click(TObject*) {
    // Each part that fails is reported. The settings count as wiped only once
    // they are gone, so that a wipe that could not be saved does not also drop
    // the save at exit.
    Reported([] { AutoStartEntry(AutoStartName, Application->ExeName(), AutoStartDelete); });
    Reported([] {
        DeleteRegistryKey(RegistryKey);
        Form1->RegistryWiped = true;
    });
}

void TForm3::Button2Click(TObject*) {
    if (Collapsed == 1) {
        SetClientHeight(FullClientHeight);
        Button2->SetCaption("Advanced <<");
    } else {
        SetClientHeight(ClientHeight() - Panel2->Top() + Panel1->Top());
        Button2->SetCaption("Advanced >>");
    }
    Collapsed = 1 - Collapsed;
    for (TControl* advanced :
         std::initializer_list<TControl*>{CheckBox1, CheckBox4, CheckBox9, CheckBox10, CheckBox2,
                                          CheckBox7, CheckBox5, CheckBox6, Button1})
        advanced->SetVisible(Collapsed == 0);
    const int base = Collapsed == 1 ? Panel1->Top() : Panel2->Top();
    Label4->SetTop(base + VersionLabelOffset);
    Mail1->SetTop(base + CreditLineOffset);
    Label3->SetTop(Mail1->Top());
    Link1->SetTop(Label3->Top());
    Label2->SetTop(Link1->Top());
}

void TForm3::Button3Click(TObject*) { Close(); }

void TForm3::Button4Click(TObject*) { Form1->Close(); }

void TForm3::FormActivate(TObject*) {
    // Centred on the unfolded height, folded or not; a screen lower than the
    // dialog keeps its caption on the screen. Beside other screens the primary
    // need not start at the desktop's top.
    MONITORINFO primary;
    primary.cbSize = sizeof(primary);
    const bool known =
        GetMonitorInfoA(MonitorFromRect(nullptr, MONITOR_DEFAULTTOPRIMARY), &primary);
    const int screenTop = known ? primary.rcMonitor.top : 0;
    SetTop(screenTop + std::max(0, GetSystemMetrics(SM_CYSCREEN) / 2 - FullClientHeight / 2));
}

void TForm3::FormClose(TObject*, TCloseAction&) { Form1->SpeedButton7->SetDown(false); }

void TForm3::FormKeyPress(TObject*, char& Key) {
    if (Key == kEscape || Key == kOptionsKey) Close();
}
