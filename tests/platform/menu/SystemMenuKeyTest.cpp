// The system menu from the keyboard (Alt+Space), and its Size item, which is
// offered only where the window's frame can be sized.

#include <QTest>
#include <QWidget>

#include "platform/win32/Menus.h"
#include "support/PopupMenuRecorder.h"
#include "support/WindowTestSupport.h"

namespace window_tests {
namespace {

using SystemMenuKeyTest = ShownFormTest;

const platform::PopupMenuEntry* EntryOf(const platform::PopupMenuRequest& request, UINT command) {
    for (const platform::PopupMenuEntry& entry : request.entries)
        if (!entry.separator && entry.command == command) return &entry;
    return nullptr;
}

TEST_F(SystemMenuKeyTest, AltSpaceOpensTheSystemMenuUnderTheCaptionAndCarriesOutTheChoice) {
    testing_support::PopupMenuRecorder menus;
    menus.choose = SC_MINIMIZE;
    POINT client{0, 0};
    ClientToScreen(window, &client);
    QTest::keyClick(native, Qt::Key_Space, Qt::AltModifier);
    ASSERT_EQ(menus.requests.size(), 1u);
    const platform::PopupMenuRequest& request = menus.requests[0];
    EXPECT_EQ(request.owner, window);
    EXPECT_EQ(request.at.x, 100);
    EXPECT_EQ(request.at.y, client.y) << "under the caption";
    EXPECT_NE(EntryOf(request, SC_CLOSE), nullptr) << "the window's system menu";
    // The choice is a system command, as the platform's own menu gives it.
    ASSERT_EQ(log->Of(WM_SYSCOMMAND).size(), 2u);
    EXPECT_EQ(log->Of(WM_SYSCOMMAND)[0].WParam, SC_KEYMENU);
    EXPECT_EQ(log->Of(WM_SYSCOMMAND)[1].WParam, SC_MINIMIZE);
    EXPECT_TRUE(IsIconic(window));
}

TEST_F(SystemMenuKeyTest, OtherKeysOpenNoMenu) {
    testing_support::PopupMenuRecorder menus;
    QTest::keyClick(native, Qt::Key_Space);
    QTest::keyClick(native, Qt::Key_M, Qt::AltModifier);
    QTest::keyClick(native, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(menus.requests.empty());
}

TEST_F(SystemMenuKeyTest, SizeIsGrayWhereTheFrameCannotBeSized) {
    struct Case {
        const char* what;
        bool sizable;
    };
    for (const Case& c : {Case{.what = "fixed frame", .sizable = false},
                          Case{.what = "sizable frame", .sizable = true}}) {
        SCOPED_TRACE(c.what);
        const LONG_PTR style = GetWindowLongA(window, GWL_STYLE);
        SetWindowLongA(window, GWL_STYLE,
                       c.sizable ? style | WS_THICKFRAME : style & ~WS_THICKFRAME);
        HMENU menu = GetSystemMenu(window, FALSE);
        // Whatever the window's owner made of the item before.
        EnableMenuItem(menu, SC_SIZE, MF_BYCOMMAND | MF_ENABLED);
        testing_support::PopupMenuRecorder menus;
        menus.choose = SC_SIZE;
        TrackPopupMenu(menu, 0, 120, 90, 0, window, nullptr);
        ASSERT_EQ(menus.requests.size(), 1u);
        ASSERT_NE(EntryOf(menus.requests[0], SC_SIZE), nullptr);
        EXPECT_EQ(EntryOf(menus.requests[0], SC_SIZE)->grayed, !c.sizable);
        // Only the system menu is the platform's to change.
        EXPECT_EQ((GetMenuState(menu, SC_SIZE, MF_BYCOMMAND) & MF_GRAYED) != 0, !c.sizable);
    }
}

}  // namespace
}  // namespace window_tests
