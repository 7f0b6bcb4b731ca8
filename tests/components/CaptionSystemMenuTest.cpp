// The system menu's item states for the window's state, its form style and
// its caption buttons.

#include "CaptionTestSupport.h"
#include "platform/win32/Menus.h"

namespace caption_tests {
namespace {

const std::vector<UINT> kItems{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE};

struct MenuCase {
    const char* name;
    TFormStyle formStyle;
    TBorderIcons icons;
    std::vector<WPARAM> before;  // system commands that bring the window to its state
    // The complete list: an item that is not named here must be enabled.
    std::vector<UINT> grayed;
    UINT defaultItem;
};

void PrintTo(const MenuCase& c, std::ostream* out) { *out << c.name; }

// A disabled maximize button grays only its own item, while a caption with neither button grays
// both. The default item is SC_RESTORE for a maximized or minimized window, except that a
// maximized MDI child keeps SC_CLOSE.
const MenuCase kMenuCases[] = {
    {"normal", fsNormal, kAllIcons, {}, {SC_RESTORE}, SC_CLOSE},
    {"maximized", fsNormal, kAllIcons, {SC_MAXIMIZE}, {SC_MOVE, SC_SIZE, SC_MAXIMIZE}, SC_RESTORE},
    {"minimized", fsNormal, kAllIcons, {SC_MINIMIZE}, {SC_MOVE, SC_SIZE, SC_MINIMIZE}, SC_RESTORE},
    {"restored_after_maximized",
     fsNormal,
     kAllIcons,
     {SC_MAXIMIZE, SC_RESTORE},
     {SC_RESTORE},
     SC_CLOSE},
    {"maximize_button_disabled",
     fsNormal,
     {biSystemMenu, biMinimize},
     {},
     {SC_RESTORE, SC_MAXIMIZE},
     SC_CLOSE},
    {"no_minimize_or_maximize_button",
     fsNormal,
     {biSystemMenu},
     {},
     {SC_RESTORE, SC_MINIMIZE, SC_MAXIMIZE},
     SC_CLOSE},
    {"mdi_child_normal", fsMDIChild, kAllIcons, {}, {SC_RESTORE}, SC_CLOSE},
    {"mdi_child_maximized",
     fsMDIChild,
     kAllIcons,
     {SC_MAXIMIZE},
     {SC_MOVE, SC_SIZE, SC_MAXIMIZE},
     SC_CLOSE},
    {"mdi_child_minimized",
     fsMDIChild,
     kAllIcons,
     {SC_MINIMIZE},
     {SC_MOVE, SC_SIZE, SC_MINIMIZE},
     SC_RESTORE},
};

class CaptionSystemMenuTest : public CaptionTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(CaptionSystemMenuTest, ItemStatesFollowTheWindowsStateAndButtons) {
    const MenuCase& c = GetParam();
    // Gives the MDI child cases a frame to live in; the other cases simply run beside it.
    auto frame = MakeForm(bsSizeable, kAllIcons, 500, 400);
    frame->SetFormStyle(fsMDIForm);
    frame->Show();
    auto form = MakeForm(bsSizeable, c.icons, 200, 100);
    form->SetFormStyle(c.formStyle);
    auto* caption = new TestCaption(form.get());
    form->Show();
    // The menu is prepared every time: states left by an earlier state go.
    caption->PrepareSystemMenu();
    for (WPARAM command : c.before) {
        // No log stops the commands here, so the window really changes state. Preparing the menu
        // after each one lets a wrongly kept gray state show up in the final check.
        SendMessageA(form->Handle(), WM_SYSCOMMAND, command, 0);
        caption->PrepareSystemMenu();
    }
    caption->CalcLayout();

    HMENU menu = caption->PrepareSystemMenu();
    // With FALSE the call returns the window's current menu without resetting it, so the states
    // are checked on the menu that the window itself uses.
    ASSERT_EQ(menu, GetSystemMenu(form->Handle(), FALSE));
    for (UINT item : kItems) {
        SCOPED_TRACE(item);
        const bool grayed = std::find(c.grayed.begin(), c.grayed.end(), item) != c.grayed.end();
        // Compares both ways, so an item that is grayed without being listed fails as well.
        EXPECT_EQ((GetMenuState(menu, item, MF_BYCOMMAND) & MF_GRAYED) != 0, grayed);
    }
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), c.defaultItem);
    // Destroys the form while the MDI frame still exists.
    form.reset();
}

INSTANTIATE_TEST_SUITE_P(States, CaptionSystemMenuTest, ::testing::ValuesIn(kMenuCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace caption_tests
