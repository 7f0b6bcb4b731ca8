/*
 * Checks how forms are built from a layout, placed, shown and closed, and how the application
 * treats its main form and errors thrown in event handlers. The layout test has components write
 * each step of their creation into a shared journal and compares the whole sequence. The other
 * tests create forms directly or through Application, set handlers on them and look at the window,
 * the recorded error reports or the terminated flag. Forms made through CreateForm are deleted by
 * the test itself.
 */
#include "WindowTestSupport.h"
#include "platform/vcl/FormLayout.h"
#include "platform/window/NativeWindow.h"
#include "platform/window/Screen.h"
#include "platform/window/WindowRecord.h"

namespace window_tests {
namespace {

using FormTest = WindowTest;

// JournalComponent writes through this pointer without checking it, so a test sets it to a live
// vector before loading a layout and clears it afterwards.
std::vector<std::string>* journal = nullptr;

// Writes down what happens to it, and what it can see of its form then.
class JournalComponent : public TComponent {
public:
    // The owner must be a TForm, as the cast is not checked. The caption and handle written here
    // show whether the form's own properties were in place before its components were made.
    explicit JournalComponent(TComponent* owner) : TComponent(owner) {
        auto* form = static_cast<TForm*>(owner);
        journal->push_back("construct, form caption '" + form->Caption() + "', handle " +
                           (IsWindow(form->Handle()) ? "live" : "none"));
    }
    void SetValue(int value) {
        // Writes the name as well, to show that properties are applied before the component gets
        // its name.
        journal->push_back("apply " + std::to_string(value) + " as '" + Name() + "'");
    }
    void Loaded() override {
        TComponent::Loaded();
        journal->push_back("loaded " + Name());
    }
};

ComponentLayout JournalEntry(const std::string& name, int value) {
    // The second function casts without a check, which holds because the first one makes a
    // JournalComponent.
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
    // Each component is constructed and given its properties before the next is constructed, still
    // unnamed. The Loaded calls come after both, by which time the names are set.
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
        properties.Left = 269;
        properties.Top = 245;
        properties.ClientWidth = 169;
        properties.ClientHeight = 25;
        properties.Position = poDefaultPosOnly;
        LoadFormLayout(form, properties, {});
        if (programMoves) {
            // Left and Top already have these values from the layout, yet only the setters called
            // by the program take the placing away from the window manager.
            form.SetLeft(269);  // the same value still counts as the program's place
            form.SetTop(245);
        }
        EXPECT_EQ(platform::LiveWindow(form.Handle())->windowManagerPlaces, !programMoves);
    }
}

TEST_F(FormTest, FirstFormCreatedIsTheMainFormAndItsCloseEndsTheProgram) {
    TForm* first = nullptr;
    TForm* second = nullptr;
    Application->CreateForm(first);
    Application->CreateForm(second);
    EXPECT_EQ(Application->MainForm(), first);
    second->Show();
    // Closing a form that is not the main one merely hides it; the object lives on until the
    // delete below.
    second->Close();
    EXPECT_FALSE(second->Visible());
    EXPECT_FALSE(Application->Terminated());
    first->Close();
    EXPECT_TRUE(Application->Terminated());
    delete second;
    delete first;
    // Deleting the main form must also clear the application's pointer to it, or that would
    // dangle.
    EXPECT_EQ(Application->MainForm(), nullptr);
}

class FailingCreate : public TForm {
public:
    explicit FailingCreate(TComponent* owner) : TForm(owner) {
        // The handler is set in the constructor so that it is in place when CreateForm brings
        // about the OnCreate event.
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
    ASSERT_NE(form, nullptr);
    // A single "before" shows that the handler ran once, up to the throw. The form pointer is set
    // all the same.
    EXPECT_EQ(form->steps, std::vector<std::string>{"before"});
    ASSERT_EQ(reports.reports.size(), 1u);
    // The report adds the full stop that the exception's message lacks.
    EXPECT_EQ(reports.reports[0].text, "Invalid data type for 'RestoreLastDrive'.");
    delete form;
}

TEST_F(FormTest, ErrorInOnCloseKeepsTheFormOpen) {
    TForm* form = nullptr;
    Application->CreateForm(form);
    form->Show();
    form->SetOnClose(
        [](TObject*, TCloseAction&) { throw EMCIDeviceError("The device is not ready"); });
    // Goes the way of the window's close button. The exception must not leave this call: it ends
    // up as a report, and the close is given up.
    SendMessageA(form->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(reports.reports.size(), 1u);
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    delete form;
}

TEST_F(FormTest, OnShowRunsBeforeTheWindowAppearsAtEveryShowing) {
    TForm form(nullptr);
    std::vector<bool> visibleAtShow;
    // Asks the window itself at the moment of the event; false both times means OnShow came first
    // at each showing.
    form.SetOnShow(
        [&](TObject*) { visibleAtShow.push_back(IsWindowVisible(form.Handle()) != FALSE); });
    form.Show();
    form.Hide();
    form.Show();
    EXPECT_EQ(visibleAtShow, (std::vector<bool>{false, false}));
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
    // (1024 - 200) / 2 = 412 across and (768 - 100) / 2 = 334 down.
    EXPECT_EQ(form.Left(), 412);
    EXPECT_EQ(form.Top(), 334);
    form.Hide();
    // A place set after the first showing must survive the second, which would otherwise centre
    // the form at 412 again.
    form.SetLeft(5);
    form.Show();
    EXPECT_EQ(form.Left(), 5);
    // The backend is a local object, so it is taken out before it goes out of scope.
    platform::SetScreenBackend(nullptr);
}

TEST_F(FormTest, ExeNameIsTheRunningProgram) {
    EXPECT_NE(Application->ExeName().find("platform_tests"), std::string::npos);
}

}  // namespace
}  // namespace window_tests
