// The caption bar's geometry for each border style and set of border icons.
// The figures follow from the platform's classic metrics: dialog frame 3,
// sizing frame 4, caption 19, small caption 15, caption button 18 by 18,
// small caption button 12 wide.

#include "CaptionTestSupport.h"

// Found by argument-dependent lookup, as RECT lives in the global namespace.
static bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Lets a failed comparison print both rectangles as left, top, right, bottom.
static std::ostream& operator<<(std::ostream& out, const RECT& r) {
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace caption_tests {
namespace {

// A button's expected state: hidden, or shown at a box left edge, enabled or not.
struct ButtonExpectation {
    // A hidden button is checked for its visibility only, so boxLeft and enabled have no meaning
    // while visible is false.
    bool visible = false;
    int boxLeft = 0;
    bool enabled = true;
};
constexpr ButtonExpectation kHidden{};
// The box left edge is in window coordinates. A button can be shown and disabled at once, as
// maximize is when a form has only biMinimize.
constexpr ButtonExpectation Shown(int left, bool enabled = true) { return {true, left, enabled}; }

// The table fills these fields by position, so a field that is added or moved here must be added
// or moved in every row. Rectangles are in window coordinates with exclusive right and bottom
// edges.
struct LayoutCase {
    const char* name;
    TFormBorderStyle style;
    // The icons are what the form asks for, not what it gets. In the table, minimize and maximize
    // appear as a pair, help appears only on bsDialog, and without biSystemMenu there is no button
    // at all.
    TBorderIcons icons;
    bool minimized;
    // The caption height is one less than the metric: 19 gives 18, and the small caption's 15
    // gives 14. A minimized sizeable window has the dialog frame of 3 instead of the sizing frame
    // of 4.
    int frameTop, frameSide, captionHeight;
    // The bar spans the width less both frames: 200 - 3 gives a right edge of 197. The icon is a
    // square of the caption's height at the left, or has no width when none is shown. The text
    // lies 2 pixels in from the icon, the buttons, the top and the bottom: with an icon ending at
    // 21 and buttons starting at 147, it runs from 23 to 145. Without a border this leaves a
    // rectangle whose bottom, -2, is above its top, 2.
    RECT captionRect, iconRect, buttonsRect, textRect;
    // Disabled buttons are in this set too, since they still take up room.
    TSystemButtons visibleButtons;
    // Boxes are placed from the right. Close ends 2 pixels before the bar's end: 197 - 2 - 16 =
    // 179. After another gap of 2, maximize or help starts at 179 - 2 - 16 = 161, and minimize
    // adjoins maximize without a gap at 161 - 16 = 145.
    ButtonExpectation close, minimize, maximize, help;
    // A box is 4 lower than the caption, 18 - 4 = 14, and starts 2 below the bar's top. Its width
    // is the button metric less 2: 18 gives 16, and the small 12 gives 10. Rows without a shown
    // button hold zeros that are never compared.
    int boxTop, boxWidth, boxHeight;  // of every shown button
};

// Test parameters print as their names.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

// All on a 200 by 100 window.
const LayoutCase kLayoutCases[] = {
    {"single_with_minimize",
     bsSingle,
     {biSystemMenu, biMinimize},
     false,
     3,
     3,
     18,
     {3, 3, 197, 21},
     {3, 3, 21, 21},
     {147, 5, 197, 19},
     {23, 5, 145, 19},
     {sbkClose, sbkMinimize, sbkMaximize},
     Shown(179),
     Shown(145),
     Shown(161, false),
     kHidden,
     5,
     16,
     14},
    {"single_with_every_icon",
     bsSingle,
     {biSystemMenu, biMinimize, biMaximize, biHelp},
     false,
     3,
     3,
     18,
     {3, 3, 197, 21},
     {3, 3, 21, 21},
     {147, 5, 197, 19},
     {23, 5, 145, 19},
     {sbkClose, sbkMinimize, sbkMaximize},
     Shown(179),
     Shown(145),
     Shown(161),
     kHidden,
     5,
     16,
     14},
    {"dialog_with_help",
     bsDialog,
     {biSystemMenu, biHelp},
     false,
     3,
     3,
     18,
     {3, 3, 197, 21},
     {3, 3, 3, 21},
     {163, 5, 197, 19},
     {5, 5, 161, 19},
     {sbkClose, sbkHelp},
     Shown(179),
     kHidden,
     kHidden,
     Shown(161),
     5,
     16,
     14},
    {"dialog_drops_minimize",
     bsDialog,
     {biSystemMenu, biMinimize, biMaximize},
     false,
     3,
     3,
     18,
     {3, 3, 197, 21},
     {3, 3, 3, 21},
     {179, 5, 197, 19},
     {5, 5, 177, 19},
     {sbkClose},
     Shown(179),
     kHidden,
     kHidden,
     kHidden,
     5,
     16,
     14},
    {"sizeable_with_help_only",
     bsSizeable,
     {biSystemMenu, biHelp},
     false,
     4,
     4,
     18,
     {4, 4, 196, 22},
     {4, 4, 22, 22},
     {178, 6, 196, 20},
     {24, 6, 176, 20},
     {sbkClose},
     Shown(178),
     kHidden,
     kHidden,
     kHidden,
     6,
     16,
     14},
    {"tool_window",
     bsToolWindow,
     {biSystemMenu, biMinimize, biMaximize},
     false,
     3,
     3,
     14,
     {3, 3, 197, 17},
     {3, 3, 3, 17},
     {183, 5, 197, 15},
     {5, 5, 181, 15},
     {sbkClose},
     Shown(185),
     kHidden,
     kHidden,
     kHidden,
     5,
     10,
     10},
    {"sizeable_tool_window",
     bsSizeToolWin,
     {biSystemMenu},
     false,
     4,
     4,
     14,
     {4, 4, 196, 18},
     {4, 4, 4, 18},
     {182, 6, 196, 16},
     {6, 6, 180, 16},
     {sbkClose},
     Shown(184),
     kHidden,
     kHidden,
     kHidden,
     6,
     10,
     10},
    {"no_system_menu",
     bsSingle,
     {biMinimize, biMaximize},
     false,
     3,
     3,
     18,
     {3, 3, 197, 21},
     {3, 3, 3, 21},
     {197, 5, 197, 19},
     {5, 5, 195, 19},
     {},
     kHidden,
     kHidden,
     kHidden,
     kHidden,
     0,
     0,
     0},
    {"minimized_sizeable",
     bsSizeable,
     {biSystemMenu, biMinimize, biMaximize},
     true,
     3,
     3,
     18,
     {3, 3, 197, 21},
     {3, 3, 21, 21},
     {147, 5, 197, 19},
     {23, 5, 145, 19},
     {sbkClose, sbkMinimize, sbkMaximize},
     Shown(179),
     Shown(145),
     Shown(161),
     kHidden,
     5,
     16,
     14},
    {"none",
     bsNone,
     {biSystemMenu, biMinimize},
     false,
     0,
     0,
     0,
     {0, 0, 200, 0},
     {0, 0, 0, 0},
     {200, 2, 200, -2},
     {2, 2, 198, -2},
     {},
     kHidden,
     kHidden,
     kHidden,
     kHidden,
     0,
     0,
     0},
};

class CaptionLayoutTest : public CaptionTest, public ::testing::WithParamInterface<LayoutCase> {};

// All four button objects must exist even when they are hidden. A failed ASSERT leaves only this
// function, so the caller still goes on to the remaining buttons.
void ExpectButton(const RUduzUvorazuSystemButton* button, const ButtonExpectation& expected,
                  const LayoutCase& c) {
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Visible(), expected.visible);
    if (!expected.visible) return;
    EXPECT_EQ(button->Enabled(), expected.enabled);
    EXPECT_EQ(button->BoxLeft(), expected.boxLeft);
    EXPECT_EQ(button->BoxTop(), c.boxTop);
    EXPECT_EQ(button->BoxWidth(), c.boxWidth);
    EXPECT_EQ(button->BoxHeight(), c.boxHeight);
}

TEST_P(CaptionLayoutTest, CalcLayoutPlacesBarIconTextAndButtons) {
    const LayoutCase& c = GetParam();
    auto form = MakeForm(c.style, c.icons, 200, 100);
    auto* caption = new TestCaption(form.get());
    // The window is minimized after the caption is created, so the CalcLayout call that follows
    // has to read the window's present state and not one remembered from construction.
    if (c.minimized) ShowWindow(form->Handle(), SW_MINIMIZE);
    caption->CalcLayout();

    EXPECT_EQ(caption->FrameTop, c.frameTop);
    EXPECT_EQ(caption->FrameSide, c.frameSide);
    EXPECT_EQ(caption->CaptionHeight, c.captionHeight);
    EXPECT_EQ(caption->CaptionRect, c.captionRect);
    EXPECT_EQ(caption->IconRect, c.iconRect);
    EXPECT_EQ(caption->ButtonsRect, c.buttonsRect);
    EXPECT_EQ(caption->TextRect, c.textRect);
    // The sets are compared as bit masks, so a surplus button fails the check as well as a missing
    // one.
    EXPECT_EQ(caption->VisibleButtons.Bits(), c.visibleButtons.Bits());
    {
        // The trace ends with its block, so a failure names just the button it belongs to.
        SCOPED_TRACE("close");
        ExpectButton(caption->CloseButton, c.close, c);
    }
    {
        SCOPED_TRACE("minimize");
        ExpectButton(caption->MinimizeButton, c.minimize, c);
    }
    {
        SCOPED_TRACE("maximize");
        ExpectButton(caption->MaximizeButton, c.maximize, c);
    }
    {
        SCOPED_TRACE("help");
        ExpectButton(caption->HelpButton, c.help, c);
    }
}

INSTANTIATE_TEST_SUITE_P(BorderStyles, CaptionLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

using CaptionLayoutFollowTest = CaptionTest;

TEST_F(CaptionLayoutFollowTest, EveryLayoutFollowsTheWindowsCurrentSize) {
    auto form = MakeForm(bsSingle, {biSystemMenu}, 200, 100);
    auto* caption = new TestCaption(form.get());
    // The third argument is the width. It grows from 200 to 300 after the caption was created, so
    // a layout kept from construction would still end at 197.
    form->SetBounds(100, 80, 300, 100);
    caption->CalcLayout();
    EXPECT_EQ(caption->CaptionRect, (RECT{3, 3, 297, 21}));
    // The new right edge less the box width and the gap of 2: 279.
    EXPECT_EQ(caption->CloseButton->BoxLeft(), 297 - 16 - 2);
}

TEST_F(CaptionLayoutFollowTest, BorderlessFormGetsNothingPainted) {
    auto form = MakeForm(bsNone, {biSystemMenu}, 200, 100);
    auto* caption = new TestCaption(form.get());
    // The marker is laid down after the caption is created, so any pixel that differs later was
    // changed by PaintCaption.
    FillWindow(form->Handle(), RECT{0, 0, 200, 100}, RGB(1, 2, 3));
    caption->PaintCaption(true);
    // The area takes in the top rows, where the bar of a bordered form would be. ASSERT stops at
    // the first wrong pixel instead of reporting up to 6000 of them.
    for (COLORREF pixel : WindowPixels(form->Handle(), RECT{0, 0, 200, 30}))
        ASSERT_EQ(pixel, RGB(1, 2, 3));
}

}  // namespace
}  // namespace caption_tests
