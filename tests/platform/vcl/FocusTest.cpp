/*
 * Tests how a form moves the keyboard focus between its controls and which of them, or the form
 * itself, gets a key. The fixture places three focusable controls and a label, and the tests send
 * keys and read form->ActiveControl() or the handlers' records. Hiding, disabling, unparenting and
 * deleting a control are each checked for what they do to the focus.
 */
#include "platform/vcl/StdCtrls.h"
#include "platform/win32/Keys.h"
#include "support/ControlTestSupport.h"

namespace window_tests {
namespace {

// Three focusable controls given tab orders unlike their creation order.
class FocusTest : public ControlTest {
protected:
    // By tab order the round is advanced, box, list, while the creation order is advanced, list,
    // box. The label never turns up as a stop.
    FocusTest() {
        advanced = Place<TButton>(192, 120, 129, 25);
        advanced->SetTabOrder(0);
        list = Place<TListBox>(8, 48, 313, 65);
        list->SetTabOrder(2);
        box = Place<TCheckBox>(8, 8, 313, 17);
        box->SetTabOrder(1);
        label = Place<TLabel>(8, 32, 176, 16);
    }
    // The focused control after each of the keys.
    std::vector<TFocusControl*> FocusAfter(std::initializer_list<Qt::KeyboardModifiers> tabs) {
        std::vector<TFocusControl*> seen;
        for (Qt::KeyboardModifiers modifiers : tabs) {
            // Qt reports Shift+Tab as a key of its own, Key_Backtab, so the modifier alone would
            // not be enough.
            Key(modifiers & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
            seen.push_back(form->ActiveControl());
        }
        return seen;
    }

    TButton* advanced;
    TListBox* list;
    TCheckBox* box;
    TLabel* label;
};

TEST_F(FocusTest, TabAndShiftTabGoRoundTheControlsInTabOrder) {
    form->Show();
    // Nothing sets the focus first: the shown form starts on advanced, the lowest tab order. The
    // first Tab therefore reaches box, and the third wraps round to advanced.
    EXPECT_EQ(FocusAfter({Qt::NoModifier, Qt::NoModifier, Qt::NoModifier, Qt::NoModifier}),
              (std::vector<TFocusControl*>{box, list, advanced, box}));
    EXPECT_EQ(FocusAfter({Qt::ShiftModifier, Qt::ShiftModifier}),
              (std::vector<TFocusControl*>{advanced, list}));
}

TEST_F(FocusTest, HiddenAndDisabledControlsAreNoTabStops) {
    form->Show();
    list->SetEnabled(false);
    box->SetVisible(false);
    // With list and box out of the round only advanced is left, and Tab comes back to it each
    // time.
    EXPECT_EQ(FocusAfter({Qt::NoModifier, Qt::NoModifier}),
              (std::vector<TFocusControl*>{advanced, advanced}));
}

TEST_F(FocusTest, FocusedControlThatIsHiddenGetsNoMoreKeys) {
    int toggles = 0;
    box->SetOnClick([&](TObject*) { ++toggles; });
    form->Show();
    box->SetFocus();
    box->SetVisible(false);
    Key(Qt::Key_Space);
    EXPECT_EQ(toggles, 0);
    // Hiding the box handed the focus on to advanced, the first in tab order, rather than leaving
    // the form without a focused control.
    EXPECT_EQ(form->ActiveControl(), advanced);
}

TEST_F(FocusTest, ControlThatLeavesTheFormTakesTheFocusAlong) {
    box->SetFocus();
    ASSERT_EQ(form->ActiveControl(), box);
    // Two ways of leaving are tried: the box is unparented before it is deleted, the list is
    // deleted while still on the form. Both times ActiveControl() must become null and not keep
    // pointing at the control that left.
    box->SetParent(nullptr);
    EXPECT_EQ(form->ActiveControl(), nullptr);
    delete box;
    list->SetFocus();
    delete list;
    EXPECT_EQ(form->ActiveControl(), nullptr);
}

TEST_F(FocusTest, KeyPreviewLetsTheFormSeeKeysBeforeTheFocusedControl) {
    int toggles = 0;
    std::vector<WORD> formKeys;
    std::string formCharacters;
    box->SetOnClick([&](TObject*) { ++toggles; });
    form->SetOnKeyDown([&](TObject*, WORD& key, TShiftState) {
        formKeys.push_back(key);
        // Zeroing the key keeps it from the focused box, so toggles stays at 1. The character
        // still reaches OnKeyPress, which is why the expected text starts with a space.
        if (key == VK_SPACE) key = 0;
    });
    form->SetOnKeyPress([&](TObject*, char& key) { formCharacters += key; });
    form->Show();
    box->SetFocus();

    Key(Qt::Key_Space);  // without preview the focused box has the key
    EXPECT_EQ(toggles, 1);
    EXPECT_TRUE(formKeys.empty());
    EXPECT_EQ(formCharacters, "");

    form->SetKeyPreview(true);
    Key(Qt::Key_Space);  // the form sees it first and keeps it
    Type('6');
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(formKeys, (std::vector<WORD>{VK_SPACE, '6'}));
    EXPECT_EQ(formCharacters, " 6");
}

}  // namespace
}  // namespace window_tests
