#include <QEventLoop>
#include <QTimer>

#include "platform/vcl/Buttons.h"
#include "platform/vcl/FormLayout.h"
#include "platform/win32/MulDiv.h"
#include "platform/window/NativeWindow.h"
#include "platform/window/Screen.h"
#include "platform/window/WindowLayer.h"
#include "support/WindowTestSupport.h"

namespace window_tests {
namespace {

using FormTest = WindowTest;

// Set before a layout is loaded and cleared afterwards, since it points to a vector local to the
// test. JournalComponent writes through it without a null check, so none may be created while it
// is null.
std::vector<std::string>* journal = nullptr;

// Writes down what happens to it, and what it can see of its form then.
class JournalComponent : public TComponent {
public:
    explicit JournalComponent(TComponent* owner) : TComponent(owner) {
        // The cast is unchecked, so the owner has to be a TForm.
        auto* form = static_cast<TForm*>(owner);
        journal->push_back("construct, form caption '" + form->Caption() + "', handle " +
                           (IsWindow(form->Handle()) ? "live" : "none"));
    }
    void SetValue(int value) {
        journal->push_back("apply " + std::to_string(value) + " as '" + Name() + "'");
    }
    void Loaded() override {
        TComponent::Loaded();
        journal->push_back("loaded " + Name());
    }
};

ComponentLayout JournalEntry(const std::string& name, int value) {
    // The value is captured by copy because the second function runs later, during loading. Its
    // cast holds since the first function creates nothing but JournalComponent.
    return ComponentLayout{
        name, [](TForm& owner) { return new JournalComponent(&owner); },
        [value](TComponent& c) { static_cast<JournalComponent&>(c).SetValue(value); }};
}

TEST_F(FormTest, LayoutLoadsFormPropertiesThenEachComponentThenLoadedForAll) {
    std::vector<std::string> log;
    journal = &log;
    TForm form(nullptr);
    FormProperties properties;
    properties.Caption = "Panel";
    properties.ClientWidth = 169;
    properties.ClientHeight = 25;
    properties.BorderStyle = bsSingle;
    properties.BorderIcons = {};
    LoadFormLayout(form, properties, {JournalEntry("First", 1), JournalEntry("Second", 2)});
    journal = nullptr;
    // The form's own properties are in place before the first component is constructed. Each
    // component gets its values before the next one is made. The name is still empty while values
    // are applied and is set by the time Loaded runs, and Loaded waits until all components exist.
    EXPECT_EQ(log, (std::vector<std::string>{"construct, form caption 'Panel', handle live",
                                             "apply 1 as ''",
                                             "construct, form caption 'Panel', handle live",
                                             "apply 2 as ''", "loaded First", "loaded Second"}));
    EXPECT_EQ(form.ClientWidth(), 169);
    EXPECT_EQ(form.ClientHeight(), 25);
    EXPECT_EQ(form.Components(0)->Name(), "First");
}

TEST_F(FormTest, DefaultPositionLetsTheWindowSystemPlaceUnlessTheProgramMovedIt) {
    for (bool programMoves : {false, true}) {
        SCOPED_TRACE(programMoves ? "moved by the program" : "not moved");
        TForm form(nullptr);
        FormProperties properties;
        // Left and Top that come from the layout do not count as a move by the program. Only the
        // setters called after loading take the placing away from the window system.
        properties.Left = 269;
        properties.Top = 245;
        properties.ClientWidth = 169;
        properties.ClientHeight = 25;
        properties.Position = poDefaultPosOnly;
        LoadFormLayout(form, properties, {});
        if (programMoves) {
            form.SetLeft(269);  // the same value still counts as the program's place
            form.SetTop(245);
        }
        EXPECT_EQ(platform::WindowManagerPlaces(form.Handle()), !programMoves);
    }
}

TEST_F(FormTest, FirstFormCreatedIsTheMainFormAndItsCloseEndsTheProgram) {
    TForm* first = nullptr;
    TForm* second = nullptr;
    Application->CreateForm(first);
    Application->CreateForm(second);
    EXPECT_EQ(Application->MainForm(), first);
    second->Show();
    // Closing a form other than the main one just hides it. Terminated() turns true only with the
    // close of the form that was created first.
    second->Close();
    EXPECT_FALSE(second->Visible());
    EXPECT_FALSE(Application->Terminated());
    first->Close();
    EXPECT_TRUE(Application->Terminated());
    delete second;
    delete first;
    // Deleting the main form clears MainForm(), so no pointer to the freed form stays behind.
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_F(FormTest, EndingOutsideTheEventLoopLeavesLaterDialogLoopsRunning) {
    TForm* form = nullptr;
    Application->CreateForm(form);
    // No event loop is running at this point, so the end of the program is only noted in
    // Terminated().
    form->Close();
    ASSERT_TRUE(Application->Terminated());
    // A message box or popup menu runs a loop of its own until it is answered.
    QEventLoop dialogLoop;
    QTimer::singleShot(0, &dialogLoop, [&] { dialogLoop.exit(7); });
    // Code 7 shows that the loop ran until its own timer ended it. A quit left over from the close
    // would have made it return earlier with another code.
    EXPECT_EQ(dialogLoop.exec(), 7);
    delete form;
}

class FailingCreate : public TForm {
public:
    explicit FailingCreate(TComponent* owner) : TForm(owner) {
        // Set in the constructor, so the handler is in place when CreateForm runs OnCreate after
        // construction.
        SetOnCreate([this](TObject*) {
            steps.push_back("before");
            throw ERegistryException("Invalid data type for 'RestoreLastDrive'");
        });
    }
    std::vector<std::string> steps;
};

TEST_F(FormTest, ErrorInOnCreateIsReportedAndCreationCompletes) {
    FailingCreate* form = nullptr;
    Application->CreateForm(form);
    // The pointer has to be filled in even though OnCreate threw.
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->steps, std::vector<std::string>{"before"});
    ASSERT_EQ(reports.reports.size(), 1u);
    // The closing full stop is not in the exception's message; it is added on the way to the
    // report.
    EXPECT_EQ(reports.reports[0].text, "Invalid data type for 'RestoreLastDrive'.");
    delete form;
}

TEST_F(FormTest, ErrorInOnCloseKeepsTheFormOpen) {
    TForm* form = nullptr;
    Application->CreateForm(form);
    form->Show();
    form->SetOnClose(
        [](TObject*, TCloseAction&) { throw EMCIDeviceError("The device is not ready"); });
    // SC_CLOSE is what the system menu's Close sends. SendMessage returns after the message is
    // handled, so the checks can follow at once.
    SendMessageA(form->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(reports.reports.size(), 1u);
    // This is the main form, so a close that went through would have set Terminated().
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    delete form;
}

TEST_F(FormTest, OnShowRunsBeforeTheWindowAppearsAtEveryShowing) {
    TForm form(nullptr);
    std::vector<bool> visibleAtShow;
    form.SetOnShow(
        [&](TObject*) { visibleAtShow.push_back(IsWindowVisible(form.Handle()) != FALSE); });
    form.Show();
    form.Hide();
    form.Show();
    // False at both showings: the handler ran while the window was still hidden, the second time
    // as well as the first.
    EXPECT_EQ(visibleAtShow, (std::vector<bool>{false, false}));
}

// An invisible helper form (the one each CD command makes) costs no window.
TEST_F(FormTest, FormOnlyHiddenMakesNoWindowUntilShown) {
    TForm form(nullptr);
    form.SetVisible(false);
    EXPECT_FALSE(form.HandleAllocated());
    EXPECT_FALSE(form.Visible());
    form.Show();
    ASSERT_TRUE(form.HandleAllocated());
    EXPECT_TRUE(IsWindowVisible(form.Handle()));
    form.SetVisible(false);
    EXPECT_FALSE(IsWindowVisible(form.Handle()));
}

TEST_F(FormTest, ScreenCenterPlacesTheFirstShowingOnly) {
    class FixedScreen : public platform::ScreenBackend {
        SIZE PrimarySize() const override { return SIZE{1024, 768}; }
        int PixelsPerInch() const override { return 96; }
    } screen;
    platform::SetScreenBackend(&screen);
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 100);
    form.SetPosition(poScreenCenter);
    form.Show();
    // Centred on the 1024 by 768 screen: (1024 - 200) / 2 = 412 and (768 - 100) / 2 = 334.
    EXPECT_EQ(form.Left(), 412);
    EXPECT_EQ(form.Top(), 334);
    form.Hide();
    form.SetLeft(5);
    form.Show();
    // Had the second showing centred the form again, Left would be back at 412.
    EXPECT_EQ(form.Left(), 5);
    // The backend is a local object, so the pointer to it is dropped before it goes out of scope.
    platform::SetScreenBackend(nullptr);
}

// Installs itself as the screen backend for as long as it lives. The destructor resets the backend
// to null and not to an earlier one, so two of these must not overlap.
class ScreenAt : public platform::ScreenBackend {
public:
    explicit ScreenAt(int pixelsPerInch) : pixelsPerInch_(pixelsPerInch) {
        platform::SetScreenBackend(this);
    }
    ~ScreenAt() override { platform::SetScreenBackend(nullptr); }
    SIZE PrimarySize() const override { return SIZE{1024, 768}; }
    int PixelsPerInch() const override { return pixelsPerInch_; }

private:
    int pixelsPerInch_;
};

TEST_F(FormTest, ScaledFormFollowsTheScreenDensityThroughItsTextHeight) {
    struct Case {
        int screen;
        bool scaled;
        int expectedFontHeight;
    };
    // Designed at 120 pixels per inch with a -13 font, 16 pixels of text height.
    const Case cases[] = {{96, true, -10}, {120, true, -13}, {96, false, -13}, {144, true, -16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen << " ppi, scaled " << c.scaled);
        // Declared before the form, so the form is destroyed first and the backend is there for
        // its whole life.
        ScreenAt screen(c.screen);
        TForm form(nullptr);
        FormProperties properties;
        properties.ClientWidth = 169;
        properties.ClientHeight = 25;
        properties.Font.Height = -13;
        properties.PixelsPerInch = 120;
        properties.TextHeight = 16;
        properties.Scaled = c.scaled;
        ComponentLayout button{"Button", [](TForm& owner) { return new TSpeedButton(&owner); },
                               [&form](TComponent& b) {
                                   auto& button = static_cast<TSpeedButton&>(b);
                                   button.SetBounds(24, 0, 25, 25);
                                   button.SetParent(&form);
                               }};
        LoadFormLayout(form, properties, {button});
        EXPECT_EQ(form.Font()->Height(), c.expectedFontHeight);
        // Sizes follow the text height the form really got, not the ratio of the densities. With a
        // text height of 13, for example, the client width would be 169 * 13 / 16 = 137.3, so 137.
        // Where nothing is scaled, 16 / 16 leaves the numbers as designed.
        const int m = c.scaled && c.screen != 120 ? form.TextHeight() : 16;
        EXPECT_EQ(form.ClientWidth(), MulDiv(169, m, 16));
        EXPECT_EQ(form.ClientHeight(), MulDiv(25, m, 16));
        const TControl* scaled = form.Controls(0);
        EXPECT_EQ(scaled->Left(), MulDiv(24, m, 16));
        // The width is the difference of the scaled edges, 24 and 24 + 25 = 49, not the scaled
        // width. With a text height of 19 the edges become 29 and 58 and the width 29, while
        // scaling 25 directly would give 30.
        EXPECT_EQ(scaled->Width(), MulDiv(49, m, 16) - MulDiv(24, m, 16));
    }
}

TEST_F(FormTest, ExeNameIsTheRunningProgram) {
    EXPECT_NE(Application->ExeName().find("platform_vcl_tests"), std::string::npos);
}

}  // namespace
}  // namespace window_tests
