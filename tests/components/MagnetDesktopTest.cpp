// Snapping to the desktop: the primary screen less what the desktop's panels
// reserve.

#include "MagnetTestSupport.h"

namespace magnet_tests {
namespace {

// What a single panel leaves of the 1024 by 768 screen, by where it stands.
constexpr RECT kAboveAutoHiddenPanel{0, 0, 1024, 766};
// A panel 30 high along the top edge.
constexpr RECT kBelowTopPanel{0, 30, 1024, 768};
// A panel 60 wide along the left edge.
constexpr RECT kRightOfLeftPanel{60, 0, 1024, 768};
// A panel 60 wide along the right edge: 1024 - 60 = 964.
constexpr RECT kLeftOfRightPanel{0, 0, 964, 768};
// A top panel of 24 pixels and a bottom one of 30, as several desktops have.
constexpr RECT kBetweenTwoPanels{0, 24, 1024, 738};
// Docks along both sides as well.
constexpr RECT kInsideFourStrips{48, 24, 980, 738};

// One drop of a 200 by 100 form. Places hold its left and top, so the right edge lies at left +
// 200 and the bottom edge at top + 100.
struct DesktopCase {
    const char* name;
    RECT workArea;
    // When false, the limits are those of the whole screen, whatever workArea says.
    bool seeTrayWindow;
    Place released;  // where the user lets go of the 200 by 100 form
    Place expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const DesktopCase& c, std::ostream* os) { *os << c.name; }

// DesktopPower 30, as the program stores it. A form edge snaps when it lies
// less than 30 pixels from a desktop edge, on either side.
const DesktopCase kDesktopCases[] = {
    {"BottomBar_TopEdgeAt29Snaps", kAboveBottomPanel, true, {400, 29}, {400, 0}},
    {"BottomBar_TopEdgeAt30Stays", kAboveBottomPanel, true, {400, 30}, {400, 30}},
    {"BottomBar_TopEdgeAtMinus29Snaps", kAboveBottomPanel, true, {400, -29}, {400, 0}},
    {"BottomBar_BottomEdge29AboveBarSnaps", kAboveBottomPanel, true, {400, 609}, {400, 638}},
    {"BottomBar_BottomEdge30AboveBarStays", kAboveBottomPanel, true, {400, 608}, {400, 608}},
    {"BottomBar_BottomEdge29IntoBarSnaps", kAboveBottomPanel, true, {400, 667}, {400, 638}},
    {"BottomBar_LeftEdgeAt29Snaps", kAboveBottomPanel, true, {29, 300}, {0, 300}},
    {"BottomBar_LeftEdgeAt30Stays", kAboveBottomPanel, true, {30, 300}, {30, 300}},
    {"BottomBar_RightEdge29FromScreenEndSnaps", kAboveBottomPanel, true, {795, 300}, {824, 300}},
    {"BottomBar_RightEdge30FromScreenEndStays", kAboveBottomPanel, true, {794, 300}, {794, 300}},
    {"BottomBar_CornerSnapsBothWays", kAboveBottomPanel, true, {-20, 650}, {0, 638}},
    {"AutoHiddenBar_BottomLimitIsItsTop", kAboveAutoHiddenPanel, true, {400, 650}, {400, 666}},
    {"TopBar_TopLimitIsItsBottom", kBelowTopPanel, true, {400, 59}, {400, 30}},
    {"TopBar_TopEdge30BelowBarStays", kBelowTopPanel, true, {400, 60}, {400, 60}},
    {"TopBar_BottomLimitIsTheScreen", kBelowTopPanel, true, {400, 650}, {400, 668}},
    {"LeftBar_LeftLimitIsItsRight", kRightOfLeftPanel, true, {89, 300}, {60, 300}},
    {"LeftBar_LeftEdge30FromBarStays", kRightOfLeftPanel, true, {90, 300}, {90, 300}},
    {"LeftBar_OtherLimitsAreTheScreen", kRightOfLeftPanel, true, {795, 10}, {824, 0}},
    {"LeftBar_BottomLimitIsTheScreen", kRightOfLeftPanel, true, {400, 650}, {400, 668}},
    {"RightBar_RightLimitIsItsLeft", kLeftOfRightPanel, true, {793, 300}, {764, 300}},
    {"RightBar_RightEdge30FromBarStays", kLeftOfRightPanel, true, {734, 300}, {734, 300}},
    {"NoTaskbar_BottomLimitIsTheScreen", kScreen, true, {400, 650}, {400, 668}},
    {"NoTaskbar_LeftLimitIsTheScreen", kScreen, true, {-15, 300}, {0, 300}},
    {"TrayIgnored_LeftBarDoesNotCount", kRightOfLeftPanel, false, {29, 300}, {0, 300}},
    {"TrayIgnored_BottomBarDoesNotCount", kAboveBottomPanel, false, {400, 650}, {400, 668}},
    {"TwoPanels_TopLimitIsBelowTheTopPanel", kBetweenTwoPanels, true, {400, 10}, {400, 24}},
    {"TwoPanels_TopEdgeOnTheScreenEdgeComesBelowThePanel",
     kBetweenTwoPanels,
     true,
     {400, 0},
     {400, 24}},
    {"TwoPanels_BottomLimitIsAboveTheBottomPanel", kBetweenTwoPanels, true, {400, 650}, {400, 638}},
    {"TwoPanels_TopPanelIgnoredWithoutTheTray", kBetweenTwoPanels, false, {400, 10}, {400, 0}},
    {"FourStrips_LeftLimitIsTheLeftDock", kInsideFourStrips, true, {30, 300}, {48, 300}},
    {"FourStrips_RightLimitIsTheRightDock", kInsideFourStrips, true, {770, 300}, {780, 300}},
    {"FourStrips_CornerUnderTheTopPanel", kInsideFourStrips, true, {60, 40}, {48, 24}},
};

class MagnetDesktopSnap : public MagnetTest, public ::testing::WithParamInterface<DesktopCase> {};

// Each axis snaps on its own. Dropped at top 609, the form's bottom edge is at 709, 29 above the
// limit of 738, so top becomes 638; at 608 the distance is 30 and it stays. Between four strips,
// left 770 puts the right edge at 970, 10 short of 980, and left becomes 780.
TEST_P(MagnetDesktopSnap, MoveEndSnapsToTheDesktopLessTheTaskbar) {
    const DesktopCase& c = GetParam();
    // Has to come before AddForm, since a magnet already snaps to the desktop while it is
    // constructed. The starting place (400, 300) is far from every limit, so that first snap moves
    // nothing.
    SetWorkArea(c.workArea);
    MagnetForm f = AddForm("Magnet1", 400, 300, 200, 100, [&](TMagnet& m) {
        // The case's tray setting comes after the program's values so that it is the last one
        // applied.
        ProgramDesktop(m);
        m.MagnetDesktop()->SetSeeTrayWindow(c.seeTrayWindow);
    });
    DragTo(*f.form, c.released);
    EXPECT_EQ(PlaceOf(*f.form), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MagnetDesktopSnap, ::testing::ValuesIn(kDesktopCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A 1024 by 768 screen at the origin and, right of it and lower, the primary:
// 800 by 600 at (1024, 100) with a 30-pixel panel along its bottom.
TEST_F(MagnetTest, PrimaryAwayFromTheOriginSnapsToItsOwnEdges) {
    // Each pair is a monitor's full area and its work area, the primary first; 700 less the
    // 30-pixel panel gives 670.
    SetMonitors({{RECT{1024, 100, 1824, 700}, RECT{1024, 100, 1824, 670}}, {kScreen, kScreen}});
    // On the primary, left 1610 puts the right edge at 1810, 14 short of 1824, and left becomes
    // 1624. Top 560 puts the bottom edge at 660, 10 above the panel, and top becomes 570. Drops
    // near the other screen's edges stay put: with top 660 the bottom edge is only 8 from 768, yet
    // nothing moves.
    struct {
        const char* name;
        Place released;
        Place expected;
    } const cases[] = {
        {"left edge", {1040, 300}, {1024, 300}},
        {"right edge", {1610, 300}, {1624, 300}},
        {"top edge", {1300, 120}, {1300, 100}},
        {"above the panel", {1300, 560}, {1300, 570}},
        {"the other screen's left edge", {10, 300}, {10, 300}},
        {"the other screen's top edge", {300, 10}, {300, 10}},
        {"the origin's bottom edge", {300, 660}, {300, 660}},
    };
    MagnetForm f = AddForm("Magnet1", 1300, 300, 200, 100, ProgramDesktop);
    // One form serves all cases, so each drag starts where the previous one ended.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DragTo(*f.form, c.released);
        EXPECT_EQ(PlaceOf(*f.form), c.expected);
    }
}

TEST_F(MagnetTest, DesktopEdgesSwitchedOffDoNotSnap) {
    SetWorkArea(kAboveBottomPanel);
    MagnetForm f = AddForm("Magnet1", 400, 300, 200, 100, [](TMagnet& m) {
        ProgramDesktop(m);
        m.MagnetDesktop()->SetTop(false);
        m.MagnetDesktop()->SetRight(false);
    });
    // Within reach of both edges that are off: the top is 10 from 0, and the right edge at 1010 is
    // 14 from 1024.
    DragTo(*f.form, Place{810, 10});
    EXPECT_EQ(PlaceOf(*f.form), (Place{810, 10}));
    f.magnet->MagnetDesktop()->SetBottom(false);
    f.magnet->MagnetDesktop()->SetLeft(false);
    // Now the other pair is off. The top edge is on again but far from the drop at 650, while left
    // 10 and the bottom edge at 750, 12 past the limit of 738, would both have snapped.
    f.magnet->MagnetDesktop()->SetTop(true);
    DragTo(*f.form, Place{10, 650});
    EXPECT_EQ(PlaceOf(*f.form), (Place{10, 650}));
}

TEST_F(MagnetTest, DesktopPowerZeroNeverSnaps) {
    // Only the power is set here; the other desktop values remain those of the constructor.
    MagnetForm f = AddForm("Magnet1", 400, 300, 200, 100,
                           [](TMagnet& m) { m.MagnetDesktop()->SetDesktopPower(0); });
    DragTo(*f.form, Place{0, 0});
    EXPECT_EQ(PlaceOf(*f.form), (Place{0, 0}));
    // One pixel from both edges is the nearest a form can be without touching them, and even that
    // is not closed.
    DragTo(*f.form, Place{1, 1});
    EXPECT_EQ(PlaceOf(*f.form), (Place{1, 1}));
}

// Built where a form file would put it: the magnet's constructor snaps with
// its own values (DesktopPower 15), before the stored 30 is applied.
TEST_F(MagnetTest, ConstructionSnapsOnceWithTheConstructorValues) {
    SetWorkArea(kAboveBottomPanel);
    struct {
        Place built;
        Place expected;
    } const cases[] = {
        {{14, 300}, {0, 300}},     // within 15 of the left edge
        {{15, 300}, {15, 300}},    // the stored 30 would snap it; 15 does not
        {{400, 623}, {400, 623}},  // bottom edge 15 above the taskbar
        {{400, 624}, {400, 638}},  // bottom edge 14 above the taskbar
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.built));
        TForm* form = NewForm();
        // The bounds must be set before the magnet exists, because the snap happens inside its
        // constructor.
        form->SetBounds(c.built.left, c.built.top, 200, 100);
        auto* magnet = new TMagnet(form);
        EXPECT_EQ(PlaceOf(*form), c.expected);
        // Applying the stored properties does not snap again.
        ProgramDesktop(*magnet);
        // The magnet is already active after construction, so this is no switch from off to on and
        // triggers no snap. The case at left 15 shows it: the stored 30 would now reach the edge,
        // yet the form stays.
        magnet->SetActive(true);
        EXPECT_EQ(PlaceOf(*form), c.expected);
        Release(form);
    }
}

TEST_F(MagnetTest, ConstructionSnapFindsNoOtherMagnetBecauseItHasNoNameYet) {
    MagnetForm other = AddForm("Other", 300, 300);
    TForm* form = NewForm();
    // Its bottom edge lies 10 above the other form's top edge, well within Power 20.
    form->SetBounds(300, 190, 200, 100);
    // The magnet stays unnamed throughout, which is the condition under test; the other form's
    // magnet has a name and would otherwise be found.
    new TMagnet(form);
    EXPECT_EQ(PlaceOf(*form), (Place{300, 190}));
    EXPECT_EQ(PlaceOf(*other.form), (Place{300, 300}));
}

TEST_F(MagnetTest, InactiveMagnetIgnoresTheEndOfAMove) {
    MagnetForm f = AddForm("Magnet1", 400, 300, 200, 100, ProgramDesktop);
    f.magnet->SetActive(false);
    // Within 30 of both the left and the top edge, so an active magnet would have moved the form
    // to (0, 0).
    DragTo(*f.form, Place{10, 10});
    EXPECT_EQ(PlaceOf(*f.form), (Place{10, 10}));
}

// Only the change from off to on snaps. Setting the value it already has, or switching off, leaves
// the form where it is.
TEST_F(MagnetTest, SetActiveSnapsOnlyWhenSwitchedOn) {
    struct {
        bool before;
        bool value;
        Place expected;
    } const cases[] = {
        {false, true, {0, 0}},
        {true, true, {10, 10}},
        {true, false, {10, 10}},
        {false, false, {10, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.before << " -> " << c.value);
        MagnetForm f = AddForm("Magnet1", 400, 300, 200, 100, ProgramDesktop);
        // Done while the form is still at (400, 300), out of reach of every edge, so this call
        // cannot move it whatever the earlier state was.
        f.magnet->SetActive(c.before);
        // Placing the form by code is no end of a drag and does not snap by itself; otherwise the
        // cases that expect (10, 10) could not hold.
        f.form->SetBounds(10, 10, 200, 100);
        f.magnet->SetActive(c.value);
        EXPECT_EQ(PlaceOf(*f.form), c.expected);
        EXPECT_EQ(f.magnet->Active(), c.value);
        // Released so that the next case does not meet a second form whose magnet is also called
        // "Magnet1".
        Release(f.form);
    }
}

TEST_F(MagnetTest, ParentedFormSnapsToItsParentsEdgesNotTheScreens) {
    SetWorkArea(kAboveBottomPanel);
    TForm* parent = NewForm();
    parent->SetBounds(100, 100, 400, 300);
    parent->Show();
    TForm* form = NewForm();
    // The parent is set before the magnet is constructed, so the constructor's snap already works
    // in the parent's coordinates. At (200, 100), 100 by 50, the form is at least 100 from every
    // edge of the 400 by 300 parent, and nothing moves yet.
    form->SetParent(parent);
    form->SetBounds(200, 100, 100, 50);
    auto* magnet = new TMagnet(form);
    ProgramDesktop(*magnet);
    magnet->SetName("Magnet1");
    form->Show();
    // Left 20 goes to 0, and the bottom edge at 290 goes to the parent's 300, giving top 250. On
    // the screen this place is well away from every edge, so the desktop cannot have caused the
    // snap.
    DragTo(*form, Place{20, 240});
    EXPECT_EQ(PlaceOf(*form), (Place{0, 250}));
    // The same from outside the parent: the right edge at 420 comes back 20 to 400, giving left
    // 300, and top -25 comes back to 0.
    DragTo(*form, Place{320, -25});
    EXPECT_EQ(PlaceOf(*form), (Place{300, 0}));
}

}  // namespace
}  // namespace magnet_tests
