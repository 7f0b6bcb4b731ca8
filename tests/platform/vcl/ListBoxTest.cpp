/*
 * Drives a TListBox through program calls, mouse clicks and keys, and checks the selection, the
 * scrolling and which of these run OnClick. The fixture's handler stores ItemIndex at each event,
 * so selectionsSeen tells both how often the handler ran and what it could read at that moment.
 * Tests that send input show the form first, and the key tests also give the list the focus.
 */
#include "platform/vcl/StdCtrls.h"
#include "support/ControlTestSupport.h"

namespace window_tests {
namespace {

// The designed drive list: 65 pixels high with 16-pixel items shows three.
class ListBoxTest : public ControlTest {
protected:
    ListBoxTest() {
        list = Place<TListBox>(8, 48, 313, 65);
        list->SetItemHeight(16);
        list->SetOnClick([this](TObject* sender) {
            EXPECT_EQ(sender, list);
            selectionsSeen.push_back(list->ItemIndex());
        });
    }
    void Fill(int count) {
        // The letters run upward from d, so Fill(2) adds "d:\" and "e:\".
        for (int i = 0; i < count; ++i) list->Items()->Add(std::string(1, char('d' + i)) + ":\\");
    }
    // A point inside the item at a row of the list as shown.
    void ClickRow(int row) { Click(*list, 20, 2 + row * 16 + 8); }

    TListBox* list;
    std::vector<int> selectionsSeen;  // ItemIndex as each OnClick saw it
};

TEST_F(ListBoxTest, ItemsAndSelectionFromTheProgramRunNoHandler) {
    Fill(2);
    list->SetItemIndex(1);
    list->SetItemIndex(-1);
    list->Items()->Add("f:\\");
    EXPECT_TRUE(selectionsSeen.empty());
    EXPECT_EQ(list->Items()->Count(), 3);
    EXPECT_EQ(list->Items()->Strings(2), "f:\\");
}

TEST_F(ListBoxTest, SelectionOutsideTheItemsSelectsNothing) {
    Fill(2);
    // With two items, 2 is the first index past the end. Item 0 is selected before each try, so
    // the -1 has to come from the call under test and not from an earlier round.
    for (int index : {2, 7, -5}) {
        list->SetItemIndex(0);
        list->SetItemIndex(index);
        EXPECT_EQ(list->ItemIndex(), -1) << index;
    }
}

TEST_F(ListBoxTest, MouseSelectsTheItemUnderItAndAnnouncesIt) {
    Fill(2);
    form->Show();
    ClickRow(1);
    ClickRow(0);
    ClickRow(0);
    // The second click on row 0 is recorded too: a click announces itself even when the selection
    // stays where it was, unlike the keys tested below.
    EXPECT_EQ(selectionsSeen, (std::vector<int>{1, 0, 0}));
    EXPECT_TRUE(list->Focused());
}

TEST_F(ListBoxTest, ClickBelowTheLastItemChangesNothing) {
    Fill(1);
    list->SetItemIndex(0);
    form->Show();
    // Row 2 is clicked at y = 2 + 32 + 8 = 42, inside the 65-pixel list but below its single item.
    ClickRow(2);
    EXPECT_TRUE(selectionsSeen.empty());
    EXPECT_EQ(list->ItemIndex(), 0);
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndAnnounceOnlyAMove) {
    struct Case {
        int start;
        Qt::Key key;
        int end;
    };
    // Five items make 4 the last index. Moves past either end stay put, and a page is two rows
    // here, one less than the three shown: 0 goes to 2 and 4 goes back to 2.
    const Case cases[] = {
        {-1, Qt::Key_Down, 0}, {0, Qt::Key_Down, 1},     {4, Qt::Key_Down, 4},
        {2, Qt::Key_Up, 1},    {0, Qt::Key_Up, 0},       {1, Qt::Key_End, 4},
        {3, Qt::Key_Home, 0},  {0, Qt::Key_PageDown, 2}, {4, Qt::Key_PageUp, 2},
    };
    Fill(5);
    form->Show();
    list->SetFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " key " << c.key);
        list->SetItemIndex(c.start);
        selectionsSeen.clear();
        Key(c.key);
        EXPECT_EQ(list->ItemIndex(), c.end);
        EXPECT_EQ(selectionsSeen, c.end == c.start ? std::vector<int>{} : std::vector<int>{c.end});
    }
}

TEST_F(ListBoxTest, TypedLetterSelectsTheNextItemStartingWithIt) {
    list->Items()->Add("d:\\");
    list->Items()->Add("e:\\");
    list->Items()->Add("E2");
    form->Show();
    list->SetFocus();
    Type('e');
    Type('e');
    Type('e');
    Type('x');
    // From no selection, e finds item 1, then "E2" at 2 regardless of case, then wraps round to 1.
    // Nothing starts with x, so the fourth key adds no entry.
    EXPECT_EQ(selectionsSeen, (std::vector<int>{1, 2, 1}));
}

TEST_F(ListBoxTest, DisabledListTakesNeitherMouseNorKeysNorFocus) {
    Fill(2);
    list->SetEnabled(false);
    form->Show();
    ClickRow(1);
    Key(Qt::Key_Down);
    EXPECT_TRUE(selectionsSeen.empty());
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_FALSE(list->Focused());
}

TEST_F(ListBoxTest, SelectionScrollsIntoViewAndRowsFollowTheScroll) {
    Fill(5);
    EXPECT_EQ(list->VisibleItemCount(), 3);
    list->SetItemIndex(4);
    // Three rows are shown, so item 4 is in view once the top is 4 - 2 = 2, and the first row then
    // holds item 2.
    EXPECT_EQ(list->TopIndex(), 2);
    EXPECT_EQ(list->ItemAtPos(POINT{20, 2 + 8}), 2);
    list->SetItemIndex(0);
    EXPECT_EQ(list->TopIndex(), 0);
    form->Show();
    ClickRow(2);
    EXPECT_EQ(selectionsSeen, std::vector<int>{2});
}

TEST_F(ListBoxTest, SelectedItemShowsAlsoInADisabledList) {
    Fill(2);
    form->Show();
    const QImage none = ImageOf(*list);
    list->SetItemIndex(1);
    const QImage enabledSelection = ImageOf(*list);
    list->SetEnabled(false);
    const QImage disabledSelection = ImageOf(*list);
    list->SetItemIndex(-1);
    // The disabled list is drawn both with and without a selection, so the greyed look alone
    // cannot account for the difference.
    const QImage disabledNone = ImageOf(*list);
    EXPECT_NE(none, enabledSelection);
    EXPECT_NE(disabledNone, disabledSelection);
}

}  // namespace
}  // namespace window_tests
