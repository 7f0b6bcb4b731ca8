#pragma once
// The settings dialog: the CD drive list, the options as check boxes, the fold
// of its advanced part, and the start-up duties that need both forms.

#include "components/link.h"
#include "core/Settings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TForm3 : public TForm {
public:
    // Builds the dialog, hidden, and carries out the start-up duties from the
    // main panel's loaded Settings: lists the CD drives, shows the settings
    // (whose check box handlers apply the true ones), restores the last drive,
    // starts playing when asked to, and folds the advanced part unless it was
    // left unfolded. Needs Form1 fully built. A play at start-up that fails and a
    // log-on entry that cannot be rewritten are reported, and the start goes on.
    explicit TForm3(TComponent* Owner);

    std::string ClassName() const override { return "TForm3"; }

    TListBox* ListBox1 = nullptr;
    TPanel* Panel1 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TCheckBox* CheckBox2 = nullptr;
    TCheckBox* CheckBox3 = nullptr;
    TCheckBox* CheckBox4 = nullptr;
    TLabel* Label1 = nullptr;
    TButton* Button1 = nullptr;
    TCheckBox* CheckBox5 = nullptr;
    TButton* Button3 = nullptr;
    TButton* Button4 = nullptr;
    TCheckBox* CheckBox6 = nullptr;
    TPanel* Panel2 = nullptr;
    TLink* Link1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TMail* Mail1 = nullptr;
    TCheckBox* CheckBox7 = nullptr;
    TButton* Button2 = nullptr;
    TLabel* Label4 = nullptr;
    TCheckBox* CheckBox9 = nullptr;
    TCheckBox* CheckBox10 = nullptr;

    // The client height of the unfolded dialog, taken before it can fold.
    int FullClientHeight = 0;
    // Label4's and the credit line's distances below Panel2.
    int VersionLabelOffset = 0;
    int CreditLineOffset = 0;
    // 0 while unfolded, 1 while folded.
    int Collapsed = 0;

    // Sets the nine check boxes from s in order, each box's handler running
    // when its state changes; CheckBox2 shows whether the log-on start value
    // exists.
    void ShowSettings(TUstawienia s);
    // Writes the dialog's state into *out; LastDrive only while a drive is
    // selected, otherwise it keeps what *out held.
    void GetSettings(TUstawienia* out);

    void ListBox1Click(TObject* Sender);
    void CheckBox2Click(TObject* Sender);
    void CheckBox3Click(TObject* Sender);
    void CheckBox4Click(TObject* Sender);
    void CheckBox9Click(TObject* Sender);
    void CheckBox10Click(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void FormActivate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyPress(TObject* Sender, char& Key);

private:
    void ListDrives();
    void RestoreLastDrive();
};

extern TForm3* Form3;
