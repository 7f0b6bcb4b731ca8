/*
 * Reads a form and its controls through QAccessibleInterface and checks role, name, state,
 * geometry and actions against the controls themselves. The base fixture builds the form; its
 * helpers go from a control to its element by child index, and Do runs an action and then the
 * event loop. Changes made on the control must show in the element, and actions on the element
 * must reach the control's click handler. The derived fixture also records the events sent on such
 * changes, through a process-wide handler that it removes again.
 */
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>

#include "platform/access/AccessibleEvents.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "support/ControlTestSupport.h"

namespace window_tests {
namespace {

// A form with one control of each kind, read through Qt's accessibility
// interfaces as the desktop's accessibility bridge reads them.
class AccessibilityTest : public ControlTest {
protected:
    // Order of creation matters: the push button test expects the names in this order, and Of
    // finds elements by position among the controls.
    AccessibilityTest() {
        form->SetCaption("Settings");
        play = Place<TSpeedButton>(0, 0, 25, 25);
        play->SetHint("Play");
        options = Place<TSpeedButton>(24, 0, 25, 25);
        options->SetHint("Options");
        // A non-zero group with all-up allowed lets this button stay down and come up again, so it
        // is exposed as a toggle, unlike play.
        options->SetGroupIndex(1);
        options->SetAllowAllUp(true);
        box = Place<TCheckBox>(8, 30, 200, 17);
        box->SetCaption("Main panel always on top");
        button = Place<TButton>(8, 50, 75, 25);
        // The ampersand marks the access key and is not part of the accessible name, which is
        // "Close".
        button->SetCaption("&Close");
        label = Place<TLabel>(90, 50, 100, 16);
        label->SetCaption("Choose the CD-Audio device:");
        // Gets no caption, as the list gets none, so both are expected to have an empty name.
        panel = Place<TPanel>(8, 80, 200, 3);
        list = Place<TListBox>(8, 90, 200, 40);
        // Fixes the row height, on which the number of rows in view depends: 40 pixels hold two
        // whole rows of 16.
        list->SetItemHeight(16);
        for (const char* item : {"d:\\", "e:\\", "f:\\", "g:\\"}) list->Items()->Add(item);
        form->Show();
    }

    QAccessibleInterface* Form() { return QAccessible::queryAccessibleInterface(Native()); }
    // Where control stands among the form's controls, which come first among its children.
    int IndexOf(const TControl& control) {
        for (int i = 0; i < form->ControlCount(); ++i)
            if (form->Controls(i) == &control) return i;
        // Not one of the form's direct controls.
        return -1;
    }
    // Looks the element up anew on each call, so control must still belong to the form.
    QAccessibleInterface* Of(const TControl& control) { return Form()->child(IndexOf(control)); }
    // Names in child order, limited to one role; duplicates are kept.
    std::vector<std::string> ChildNames(QAccessibleInterface* parent, QAccessible::Role role) {
        std::vector<std::string> names;
        for (int i = 0; i < parent->childCount(); ++i)
            if (parent->child(i)->role() == role)
                names.push_back(parent->child(i)->text(QAccessible::Name).toStdString());
        return names;
    }
    // Runs an element's action as an assistive technology does; the click
    // comes with the next events.
    void Do(QAccessibleInterface* element, const QString& action) {
        element->actionInterface()->doAction(action);
        // The click is only queued by doAction, so a handler's effect can be checked only after
        // this.
        QCoreApplication::processEvents();
    }
    QStringList Actions(QAccessibleInterface* element) {
        return element->actionInterface()->actionNames();
    }

    TSpeedButton* play;
    TSpeedButton* options;
    TCheckBox* box;
    TButton* button;
    TLabel* label;
    TPanel* panel;
    TListBox* list;
};

TEST_F(AccessibilityTest, FormIsDialogNamedByItsCaption) {
    ASSERT_NE(Form(), nullptr);
    EXPECT_EQ(Form()->role(), QAccessible::Dialog);
    EXPECT_EQ(Form()->text(QAccessible::Name), "Settings");
    // The name is read from the caption on each request, not fixed when the element is made.
    form->SetCaption("Options");
    EXPECT_EQ(Form()->text(QAccessible::Name), "Options");
}

// Checks the tree in both directions: from the form down to each element, and from the element
// back to its parent and index.
TEST_F(AccessibilityTest, ControlsAreChildrenOfTheirKind) {
    struct Case {
        TControl* control;
        QAccessible::Role role;
        const char* name;
    };
    const Case cases[] = {
        {play, QAccessible::PushButton, "Play"},
        {options, QAccessible::PushButton, "Options"},
        {box, QAccessible::CheckBox, "Main panel always on top"},
        {button, QAccessible::PushButton, "Close"},
        {label, QAccessible::StaticText, "Choose the CD-Audio device:"},
        {panel, QAccessible::Pane, ""},
        {list, QAccessible::List, ""},
    };
    for (const Case& c : cases) {
        QAccessibleInterface* element = Of(*c.control);
        ASSERT_NE(element, nullptr) << c.name;
        EXPECT_TRUE(element->isValid()) << c.name;
        EXPECT_EQ(element->role(), c.role) << c.name;
        EXPECT_EQ(element->text(QAccessible::Name).toStdString(), c.name);
        EXPECT_EQ(element->parent(), Form()) << c.name;
        EXPECT_EQ(Form()->indexOfChild(element), IndexOf(*c.control)) << c.name;
    }
}

TEST_F(AccessibilityTest, ElementsStandWhereTheControlsAreDrawn) {
    // Element rectangles are in screen coordinates, so the box's top left corner is mapped from
    // the form to the screen first.
    const QRect expected(Native()->mapToGlobal(At(*box, 0, 0)), QSize(200, 17));
    EXPECT_EQ(Of(*box)->rect(), expected);
    EXPECT_EQ(Form()->childAt(expected.center().x(), expected.center().y()), Of(*box));
    // Hiding keeps the element in the tree, marked invisible, but takes it out of hit testing.
    box->SetVisible(false);
    EXPECT_TRUE(Of(*box)->state().invisible);
    EXPECT_EQ(Form()->childAt(expected.center().x(), expected.center().y()), nullptr);
}

TEST_F(AccessibilityTest, PressingASpeedButtonClicksIt) {
    int clicks = 0;
    play->SetOnClick([&](TObject*) { ++clicks; });
    QAccessibleInterface* element = Of(*play);
    EXPECT_EQ(Actions(element), QStringList{QAccessibleActionInterface::pressAction()});
    EXPECT_FALSE(element->state().checkable);
    Do(element, QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);
    // An action that the element does not list is ignored: the count stays at 1.
    Do(element, QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(clicks, 1);
}

TEST_F(AccessibilityTest, OptionsButtonIsAToggleThatFollowsDown) {
    bool downInHandler = false;
    // Reads Down inside the handler to show that the button has changed state before the click is
    // reported.
    options->SetOnClick([&](TObject*) { downInHandler = options->Down(); });
    QAccessibleInterface* element = Of(*options);
    EXPECT_TRUE(element->state().checkable);
    EXPECT_FALSE(element->state().checked);
    Do(element, QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(downInHandler);
    EXPECT_TRUE(element->state().checked);
    EXPECT_TRUE(element->state().pressed);
    // Changed from code, not by an action; the element follows all the same.
    options->SetDown(false);
    EXPECT_FALSE(element->state().checked);
}

TEST_F(AccessibilityTest, CheckBoxTogglesAndShowsItsState) {
    std::vector<bool> seen;
    box->SetOnClick([&](TObject*) { seen.push_back(box->Checked()); });
    QAccessibleInterface* element = Of(*box);
    EXPECT_EQ(Actions(element), QStringList{QAccessibleActionInterface::toggleAction()});
    EXPECT_TRUE(element->state().checkable);
    EXPECT_FALSE(element->state().checked);
    Do(element, QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(element->state().checked);
    // Setting the box from code also runs OnClick, which is why seen ends with a second entry,
    // false.
    box->SetChecked(false);
    EXPECT_FALSE(element->state().checked);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(AccessibilityTest, DisabledControlOffersNoActionAndIgnoresOne) {
    int clicks = 0;
    button->SetOnClick([&](TObject*) { ++clicks; });
    button->SetEnabled(false);
    QAccessibleInterface* element = Of(*button);
    EXPECT_TRUE(element->state().disabled);
    EXPECT_TRUE(Actions(element).isEmpty());
    // Tried even though no action is listed, since a client may call doAction without asking for
    // the names first.
    Do(element, QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 0);
}

TEST_F(AccessibilityTest, ButtonPressClicksAndFocusFollowsTheForm) {
    int clicks = 0;
    button->SetOnClick([&](TObject*) { ++clicks; });
    Do(Of(*button), QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);
    // Focus is read from two sides: as a state of the element and as the form's focusChild.
    button->SetFocus();
    EXPECT_TRUE(Of(*button)->state().focused);
    EXPECT_TRUE(Of(*button)->state().focusable);
    EXPECT_EQ(Form()->focusChild(), Of(*button));
    EXPECT_FALSE(Of(*box)->state().focused);
}

TEST_F(AccessibilityTest, ListShowsItsItemsAndTheSelectedOne) {
    // Rows count from 0, so "e:\" is the selected one.
    list->SetItemIndex(1);
    QAccessibleInterface* element = Of(*list);
    ASSERT_EQ(element->childCount(), 4);
    EXPECT_EQ(ChildNames(element, QAccessible::ListItem),
              (std::vector<std::string>{"d:\\", "e:\\", "f:\\", "g:\\"}));
    EXPECT_FALSE(element->child(0)->state().selected);
    EXPECT_TRUE(element->child(1)->state().selected);
    EXPECT_TRUE(element->child(1)->state().selectable);
    EXPECT_EQ(element->child(1)->parent(), element);
    EXPECT_EQ(element->indexOfChild(element->child(2)), 2);
    // Two items fit: the others are out of view.
    EXPECT_TRUE(element->rect().contains(element->child(0)->rect()));
    // Rows out of view still count as children, with the invisible state set, so childCount stays
    // 4.
    EXPECT_TRUE(element->child(3)->state().invisible);
    // Row elements come from the current items, so clearing the list leaves none.
    list->Items()->Clear();
    EXPECT_EQ(element->childCount(), 0);
}

TEST_F(AccessibilityTest, DefaultCaptionBoxesArePushButtonsThatAct) {
    // "Close" appears twice: first the TButton, then the caption box. The caption boxes follow the
    // controls as Close, Minimize, Maximize.
    EXPECT_EQ(
        ChildNames(Form(), QAccessible::PushButton),
        (std::vector<std::string>{"Play", "Options", "Close", "Close", "Minimize", "Maximize"}));
    // The third child from the end is the caption's Close and not the button of the same name.
    QAccessibleInterface* close = Form()->child(Form()->childCount() - 3);
    ASSERT_EQ(close->text(QAccessible::Name), "Close");
    RECT window;
    GetWindowRect(form->Handle(), &window);
    // The box must lie in the top 30 pixels of the window.
    EXPECT_TRUE(
        QRect(window.left, window.top, window.right - window.left, 30).contains(close->rect()));
    // Pressing it closes the form, which then is no longer visible.
    Do(close, QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(form->Visible());
}

TEST_F(AccessibilityTest, ElementOfAReleasedControlIsInvalid) {
    // Taken before the delete, as Of could not find the label afterwards. The element outlives its
    // control and must answer as invalid, with an empty name, instead of reading the released
    // label.
    QAccessibleInterface* element = Of(*label);
    delete label;
    EXPECT_FALSE(element->isValid());
    EXPECT_EQ(element->text(QAccessible::Name), "");
}

TEST_F(AccessibilityTest, NothingTurnsAccessibilityOnByItself) {
    box->SetChecked(true);
    // Asking for an element is not enough to switch Qt's accessibility on; the result itself is
    // not needed.
    Of(*box);
    EXPECT_FALSE(QAccessible::isActive());
}

// While an assistive technology listens, changes are announced as Qt
// announces them for its widgets; here the announcements are recorded.
class AccessibilityEventTest : public AccessibilityTest {
protected:
    // A copy of what the tests need from an event, because the event is only lent to the handler
    // for the call.
    struct Seen {
        QAccessible::Event type;
        std::string name;
        QAccessible::State changed;
    };
    AccessibilityEventTest() {
        // Installed after the base constructor has built and shown the form, so events from that
        // stage are not recorded.
        platform::SetAccessibleEventHandler([this](QAccessibleEvent& event) {
            QAccessibleInterface* element = event.accessibleInterface();
            // An event may come without an interface; it is then stored under an empty name.
            Seen s{event.type(), element ? element->text(QAccessible::Name).toStdString() : "", {}};
            // Only state changes have this part. It tells which flags changed, not their new
            // values.
            if (event.type() == QAccessible::StateChanged)
                s.changed = static_cast<QAccessibleStateChangeEvent&>(event).changedStates();
            seen.push_back(s);
        });
    }
    // Runs before the base fixture is destroyed. The handler captures this, so it must be gone
    // before later events could reach a dead recorder.
    ~AccessibilityEventTest() override { platform::SetAccessibleEventHandler(nullptr); }
    // True if at least one event has this type and exact name; count and order are not looked at.
    bool Announced(QAccessible::Event type, const std::string& name) {
        return std::any_of(seen.begin(), seen.end(),
                           [&](const Seen& s) { return s.type == type && s.name == name; });
    }

    std::vector<Seen> seen;
};

TEST_F(AccessibilityEventTest, CheckedStateChangeIsAnnounced) {
    box->SetChecked(true);
    options->SetDown(true);
    std::vector<std::string> checked;
    // Compared as a whole list, so each change must be announced exactly once and in the order
    // made.
    for (const Seen& s : seen)
        if (s.type == QAccessible::StateChanged && s.changed.checked) checked.push_back(s.name);
    EXPECT_EQ(checked, (std::vector<std::string>{"Main panel always on top", "Options"}));
}

TEST_F(AccessibilityEventTest, NameChangeIsAnnounced) {
    // The event is looked up under the new name, so the name must already be changed when the
    // announcement goes out.
    button->SetCaption("Exit");
    play->SetHint("Resume");
    EXPECT_TRUE(Announced(QAccessible::NameChanged, "Exit"));
    EXPECT_TRUE(Announced(QAccessible::NameChanged, "Resume"));
}

TEST_F(AccessibilityEventTest, FocusMovedByTabIsAnnounced) {
    // Keyboard focus belongs to the active window, so the form is made active before Tab is sent.
    Native()->activateWindow();
    QApplication::setActiveWindow(Native());
    button->SetFocus();
    // Drops the events of activation and SetFocus, leaving those of the Tab key.
    seen.clear();
    Key(Qt::Key_Tab);
    // The expected name comes from whichever control received the focus, so the test does not
    // depend on one tab order.
    ASSERT_NE(form->ActiveControl(), button);
    EXPECT_TRUE(Announced(QAccessible::Focus,
                          Of(*form->ActiveControl())->text(QAccessible::Name).toStdString()));
}

TEST_F(AccessibilityEventTest, HidingAndSelectingAreAnnounced) {
    label->SetVisible(false);
    EXPECT_TRUE(Announced(QAccessible::ObjectHide, "Choose the CD-Audio device:"));
    list->SetItemIndex(2);
    // The change is announced for the selected row, under its text, and not for the list, which
    // has no name.
    EXPECT_TRUE(Announced(QAccessible::StateChanged, "f:\\"));
}

}  // namespace
}  // namespace window_tests
