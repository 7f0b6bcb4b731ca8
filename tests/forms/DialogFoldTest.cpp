/*
 * Checks how the settings dialog folds its advanced part away and how GetSettings copies the
 * controls into a settings record. The settings are stored before the forms start, because the
 * stored SettingsAdvanced decides the first fold state. Now condenses the layout into one
 * Geometry, which is compared as a whole with kUnfolded or kFolded, and Button2's handler switches
 * between the two.
 */
#include "DialogTestSupport.h"

namespace dialog_tests {
namespace {

// The dialog's geometry in one fold state.
struct Geometry {
    int clientHeight;
    std::string advancedCaption;
    int versionTop;
    int creditTop;
    bool advancedVisible;
    bool operator==(const Geometry&) const = default;
};

// Lets a failed comparison print the layout in readable form instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Geometry& g) {
    return out << g.clientHeight << " '" << g.advancedCaption << "' " << g.versionTop << " "
               << g.creditTop << (g.advancedVisible ? " shown" : " hidden");
}

// Folding takes 240 pixels from the height and moves both bottom lines up by the same amount: 440
// to 200, 400 to 160 and 416 to 176.
const Geometry kUnfolded{440, "Advanced <<", 400, 416, true};
const Geometry kFolded{200, "Advanced >>", 160, 176, false};

class FoldTest : public DialogTest {
protected:
    // The geometry now; fails the test when the credit line's labels part or
    // the advanced controls disagree about being shown.
    Geometry Now() {
        TForm3& f = *Form3;
        for (TCustomLabel* credit :
             std::initializer_list<TCustomLabel*>{f.Link1, f.Label3, f.Mail1})
            EXPECT_EQ(credit->Top(), f.Label2->Top());
        // CheckBox1 stands for the whole advanced group, and the other advanced controls are
        // compared with it. A mismatch fails the test but the geometry is still returned.
        const bool shown = f.CheckBox1->Visible();
        for (TControl* advanced :
             std::initializer_list<TControl*>{f.CheckBox4, f.CheckBox9, f.CheckBox10, f.CheckBox2,
                                              f.CheckBox7, f.CheckBox5, f.CheckBox6, f.Button1})
            EXPECT_EQ(advanced->Visible(), shown);
        return Geometry{f.ClientHeight(), f.Button2->Caption(), f.Label4->Top(), f.Label2->Top(),
                        shown};
    }
};

TEST_F(FoldTest, ClearedAdvancedSettingStartsFoldedAndAdvancedTogglesTwice) {
    Store(Stored([](TUstawienia& s) { s.SettingsAdvanced = false; }));
    StartForms();
    EXPECT_EQ(Form3->Collapsed, 1);
    EXPECT_EQ(Now(), kFolded);
    Form3->Button2Click(nullptr);
    EXPECT_EQ(Form3->Collapsed, 0);
    EXPECT_EQ(Now(), kUnfolded);
    Form3->Button2Click(nullptr);
    // The second press has to restore the first layout exactly, so repeated folding cannot make
    // the labels drift.
    EXPECT_EQ(Now(), kFolded);
    // Stays at the unfolded height even while the dialog is folded to 200.
    EXPECT_EQ(Form3->FullClientHeight, 440);
    // The offsets fit both states: 400 - 8 and 416 - 24 give 392, while 160 - 8 and 176 - 24 give
    // 152.
    EXPECT_EQ(Form3->VersionLabelOffset, 8);
    EXPECT_EQ(Form3->CreditLineOffset, 24);
}

TEST_F(FoldTest, SetAdvancedSettingStartsUnfolded) {
    Store(Stored([](TUstawienia&) {}));
    StartForms();
    EXPECT_EQ(Form3->Collapsed, 0);
    EXPECT_EQ(Now(), kUnfolded);
}

TEST_F(FoldTest, FoldingMovesNoLeftEdgeAndNothingAboveTheRule) {
    Store(Stored([](TUstawienia&) {}));
    StartForms();
    TForm3& f = *Form3;
    const std::initializer_list<TControl*> all{
        f.CheckBox3, f.Label1, f.ListBox1, f.Button3, f.Button4, f.Button2, f.Panel1,
        f.Panel2,    f.Link1,  f.Label2,   f.Label3,  f.Mail1,   f.Label4};
    std::vector<RECT> before;
    for (TControl* c : all) before.push_back(c->BoundsRect());
    f.Button2Click(nullptr);
    auto it = before.begin();
    for (TControl* c : all) {
        const RECT now = c->BoundsRect();
        EXPECT_EQ(now.left, it->left) << c->Name();
        // it->top is the position before folding. Controls that began above Panel2, and Panel2
        // itself, must keep their top; those below it may move up but keep their left edge.
        if (it->top < f.Panel2->Top() || c == f.Panel2) {
            EXPECT_EQ(now.top, it->top) << c->Name();
        }
        ++it;
    }
}

TEST_F(FoldTest, GetSettingsReadsTheFoldAndEveryBox) {
    Store(Stored([](TUstawienia&) {}));
    StartForms();
    TForm3& f = *Form3;
    struct BoxField {
        TCheckBox* box;
        bool TUstawienia::*field;
    };
    const BoxField boxes[] = {
        {f.CheckBox3, &TUstawienia::PlayFromDefaultCDAudio},
        {f.CheckBox1, &TUstawienia::RememberWindowPosition},
        {f.CheckBox4, &TUstawienia::MainPanelAlwaysOnTop},
        {f.CheckBox9, &TUstawienia::DockMainPanelToDesktopBorders},
        {f.CheckBox10, &TUstawienia::RemoveApplicationFromTaskbar},
        {f.CheckBox7, &TUstawienia::RestoreLastDrive},
        {f.CheckBox5, &TUstawienia::PlayAfterLaunch},
        {f.CheckBox6, &TUstawienia::StopBeforeExit},
    };
    // Just one box is checked in each pass, so a box that is read into another box's field shows
    // up.
    for (const BoxField& only : boxes) {
        SCOPED_TRACE(only.box->Caption());
        for (const BoxField& b : boxes) b.box->SetChecked(b.box == only.box);
        TUstawienia out;
        // Every field starts with the opposite of the expected value, so a field that GetSettings
        // fails to write is noticed.
        for (const BoxField& b : boxes) out.*b.field = b.box != only.box;
        f.GetSettings(&out);
        for (const BoxField& b : boxes) EXPECT_EQ(out.*b.field, b.box == only.box);
    }
    TUstawienia out;
    f.GetSettings(&out);
    EXPECT_TRUE(out.SettingsAdvanced);
    f.Button2Click(nullptr);
    f.GetSettings(&out);
    EXPECT_FALSE(out.SettingsAdvanced);
}

TEST_F(FoldTest, GetSettingsTakesTheSelectedDriveAndKeepsLastDriveWithoutOne) {
    TwoDrives();
    Store(Stored([](TUstawienia&) {}));
    StartForms();
    TUstawienia out;
    // A value that no listed drive has, so it can only survive if GetSettings leaves LastDrive
    // alone while nothing is selected.
    out.LastDrive = "q:\\";
    Form3->GetSettings(&out);
    EXPECT_EQ(out.LastDrive, "q:\\");
    Form3->ListBox1->SetItemIndex(1);
    Form3->GetSettings(&out);
    EXPECT_EQ(out.LastDrive, "e:\\");
}

}  // namespace
}  // namespace dialog_tests
