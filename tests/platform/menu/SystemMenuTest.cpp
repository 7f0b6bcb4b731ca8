// The system menu of each window, its items by command, and popup menus
// tracked at a point, with the item chosen delivered as WM_COMMAND.

#include "platform/win32/Menus.h"
#include "support/PopupMenuRecorder.h"
#include "support/WindowTestSupport.h"

namespace window_tests {
namespace {

using SystemMenuTest = WindowTest;

// Opens windows and works on their system menus through the Win32 menu calls, checking handles,
// item states, defaults and return values. The tracking tests run with a popup recorder in place:
// it keeps each request, with its point, flags and entries, and answers with the command set in
// its choose field, so no user is needed. A chosen item then travels through the window's message
// queue, so the event loop must run before the message log shows it. The helper here reads an
// item's text by position.
std::string ItemText(HMENU menu, int position) {
    char text[64];
    GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return text;
}

TEST_F(SystemMenuTest, HoldsTheSystemsItemsByCommandWithCloseTheDefault) {
    auto form = MakeForm();
    HMENU menu = GetSystemMenu(form->Handle(), FALSE);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetSystemMenu(form->Handle(), FALSE), menu) << "one menu per window";
    // The separator is expected as an item with the ID UINT(-1) and no text. It stands at position
    // 5, which the separator check after the loop relies on.
    const std::vector<std::pair<UINT, std::string>> expected{
        {SC_RESTORE, "&Restore"},    {SC_MOVE, "&Move"},         {SC_SIZE, "&Size"},
        {SC_MINIMIZE, "Mi&nimize"},  {SC_MAXIMIZE, "Ma&ximize"}, {UINT(-1), ""},
        {SC_CLOSE, "&Close\tAlt+F4"}};
    // A wrong count must end the test here, because the loop runs to the menu's own count and
    // would index past the end of the expected list if the menu were longer.
    ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(expected.size()));
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        EXPECT_EQ(GetMenuItemID(menu, i), expected[i].first);
        EXPECT_EQ(ItemText(menu, i), expected[i].second);
        EXPECT_EQ(GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED, 0u);
    }
    EXPECT_EQ(GetMenuState(menu, 5, MF_BYPOSITION) & MF_SEPARATOR, UINT(MF_SEPARATOR));
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), SC_CLOSE);
    auto other = MakeForm();
    EXPECT_NE(GetSystemMenu(other->Handle(), FALSE), menu);
}

TEST_F(SystemMenuTest, ItemsAreGrayedEnabledAndMadeDefaultByCommand) {
    auto form = MakeForm();
    HMENU menu = GetSystemMenu(form->Handle(), FALSE);
    // EnableMenuItem returns the state the item had before the call. The first call therefore
    // gives MF_ENABLED, the one that undoes it gives MF_GRAYED, and -1 is left to mean that no
    // item has the command.
    EXPECT_EQ(EnableMenuItem(menu, SC_SIZE, MF_BYCOMMAND | MF_GRAYED), int(MF_ENABLED));
    EXPECT_EQ(GetMenuState(menu, SC_SIZE, MF_BYCOMMAND) & MF_GRAYED, UINT(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(menu, SC_SIZE, MF_BYCOMMAND | MF_ENABLED), int(MF_GRAYED));
    EXPECT_EQ(GetMenuState(menu, SC_SIZE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(EnableMenuItem(menu, 0x1234, MF_BYCOMMAND | MF_GRAYED), -1) << "no such item";

    EXPECT_TRUE(SetMenuDefaultItem(menu, SC_RESTORE, FALSE));
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), SC_RESTORE);
    EXPECT_EQ(GetMenuState(menu, SC_RESTORE, MF_BYCOMMAND) & MF_DEFAULT, UINT(MF_DEFAULT));
    EXPECT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) & MF_DEFAULT, 0u);
    EXPECT_FALSE(SetMenuDefaultItem(menu, 0x1234, FALSE));

    // With TRUE the call puts the system's own menu back and returns null, so the handle has to be
    // fetched again before the graying and the default can be checked.
    EXPECT_EQ(GetSystemMenu(form->Handle(), TRUE), nullptr) << "revert";
    menu = GetSystemMenu(form->Handle(), FALSE);
    EXPECT_EQ(GetMenuState(menu, SC_SIZE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), SC_CLOSE);
}

TEST_F(SystemMenuTest, MenuOfADestroyedWindowIsGone) {
    auto form = MakeForm();
    // The handle is taken while the window lives and used after it is gone, when both calls must
    // report failure with -1.
    HMENU menu = GetSystemMenu(form->Handle(), FALSE);
    form.reset();
    EXPECT_EQ(GetMenuItemCount(menu), -1);
    EXPECT_EQ(EnableMenuItem(menu, SC_SIZE, MF_GRAYED), -1);
}

// One tracking run: the command the recorder chooses (0 for none), the flags passed, the value
// TrackPopupMenu must return, and whether a WM_COMMAND must follow.
struct TrackCase {
    const char* name;
    UINT choose;
    UINT flags;
    BOOL result;
    bool posted;
};

TEST_F(SystemMenuTest, TrackingReturnsWhenTheMenuClosesAndPostsTheChosenItem) {
    const TrackCase cases[] = {
        {"chosen", SC_MOVE, 0, TRUE, true},
        {"cancelled", 0, 0, FALSE, false},
        {"grayed item cannot be chosen", SC_SIZE, 0, FALSE, false},
        {"returned instead of posted", SC_MOVE, TPM_RETURNCMD, BOOL(SC_MOVE), false},
    };
    for (const TrackCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::PopupMenuRecorder menus;
        menus.choose = c.choose;
        // A new window and log in each round keep the message counts from carrying over to the
        // next case.
        auto form = MakeForm();
        MessageLog log(form->Handle());
        HMENU menu = GetSystemMenu(form->Handle(), FALSE);
        // SC_SIZE is gray in every case, not just in the one that chooses it, so the recorded
        // entry 2 can be checked each time. Entry 6 is SC_CLOSE, the default.
        EnableMenuItem(menu, SC_SIZE, MF_BYCOMMAND | MF_GRAYED);
        EXPECT_EQ(TrackPopupMenu(menu, c.flags, 30, 40, 0, form->Handle(), nullptr), c.result);
        ASSERT_EQ(menus.requests.size(), 1u);
        EXPECT_EQ(menus.requests[0].at.x, 30);
        EXPECT_EQ(menus.requests[0].at.y, 40);
        EXPECT_EQ(menus.requests[0].entries.size(), 7u);
        EXPECT_TRUE(menus.requests[0].entries[2].grayed);
        EXPECT_TRUE(menus.requests[0].entries[6].isDefault);
        EXPECT_EQ(log.Count(WM_COMMAND), 0) << "posted, not sent";
        // The log is read before and after this call. A sent message would already have been
        // counted before it, while a posted one only arrives once the events are processed.
        QCoreApplication::processEvents();
        EXPECT_EQ(log.Count(WM_COMMAND), c.posted ? 1 : 0);
        if (c.posted) {
            EXPECT_EQ(log.messages.back().WParam, c.choose);
        }
    }
}

TEST_F(SystemMenuTest, TrackPopupMenuExPassesTheVerticalFlagAndTheExclusion) {
    testing_support::PopupMenuRecorder menus;
    auto form = MakeForm();
    TPMPARAMS params;
    params.cbSize = sizeof(TPMPARAMS);
    // The excluded rectangle is one pixel wide and 18 high, and the tracking point (10, 38) is its
    // lower left corner.
    params.rcExclude = RECT{10, 20, 11, 38};
    TrackPopupMenuEx(GetSystemMenu(form->Handle(), FALSE), TPM_VERTICAL, 10, 38, form->Handle(),
                     &params);
    ASSERT_EQ(menus.requests.size(), 1u);
    EXPECT_EQ(menus.requests[0].flags, TPM_VERTICAL);
    ASSERT_TRUE(menus.requests[0].excludes);
    EXPECT_EQ(menus.requests[0].exclusion.right, 11);
    EXPECT_EQ(menus.requests[0].exclusion.bottom, 38);
}

TEST_F(SystemMenuTest, TrackingEndsTheWindowsMouseCapture) {
    testing_support::PopupMenuRecorder menus;
    auto form = MakeForm();
    SetCapture(form->Handle());
    TrackPopupMenu(GetSystemMenu(form->Handle(), FALSE), 0, 0, 0, 0, form->Handle(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
}  // namespace window_tests
