// A stored place that no connected screen shows comes back onto the primary
// screen's work area, at the nearest place; any place some screen shows stays.

#include <gtest/gtest.h>

#include "core/KeepOnScreen.h"
#include "core/Settings.h"
#include "platform/vcl/Controls.h"
#include "support/FixedScreens.h"

namespace {

// The primary at the origin with a 30-pixel bottom panel, and a larger screen
// on its left.
const std::vector<platform::MonitorArea> kTwoScreens{
    {{0, 0, 1024, 768}, {0, 0, 1024, 738}},
    {{-1280, 0, 0, 1024}, {-1280, 0, 0, 1024}},
};

struct PlaceCase {
    const char* name;
    POINT stored;
    POINT expected;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

// A window of 175 by 50.
const PlaceCase kPlaceCases[] = {
    {"OnThePrimaryStays", {300, 200}, {300, 200}},
    {"NegativeLeftOnTheLeftScreenStays", {-500, 900}, {-500, 900}},
    {"PartlyShownUnderThePrimaryStays", {300, 760}, {300, 760}},
    {"StraddlingBothScreensStays", {-100, 100}, {-100, 100}},
    {"RightOfEveryScreenComesToTheRightEdge", {3000, 200}, {849, 200}},
    {"BelowTheLeftScreenComesToTheWorkAreasCorner", {-500, 1100}, {0, 688}},
    {"AboveEveryScreenComesToTheTop", {300, -400}, {300, 0}},
    {"UnderThePrimaryBesideTheLeftScreenComesAboveThePanel", {600, 800}, {600, 688}},
};

class KeepOnScreenCases : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(KeepOnScreenCases, BringsBackOnlyWhatNoScreenShows) {
    testing_support::FixedScreens screens(kTwoScreens);
    const PlaceCase& c = GetParam();
    TControl window(nullptr);
    window.SetBounds(c.stored.x, c.stored.y, 175, 50);
    KeepOnScreen(&window);
    EXPECT_EQ(window.Left(), c.expected.x);
    EXPECT_EQ(window.Top(), c.expected.y);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeepOnScreenCases, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The monitor the place was stored on is unplugged before the next start.
TEST(KeepOnScreen, LoadWindowPositionBringsBackAPlaceOnAScreenThatIsGone) {
    testing_support::FixedScreens screens(kTwoScreens);
    TControl saved(nullptr);
    saved.SetBounds(-900, 500, 175, 50);
    SaveWindowPosition(&saved, WindowRegistryKey);
    screens.monitors.pop_back();

    TControl restored(nullptr);
    restored.SetBounds(10, 10, 175, 50);
    LoadWindowPosition(&restored, WindowRegistryKey);
    EXPECT_EQ(restored.Left(), 0);
    EXPECT_EQ(restored.Top(), 500);
}

TEST(KeepOnScreen, WindowInsideAnotherLeavesItsPlaceAlone) {
    testing_support::FixedScreens screens(kTwoScreens);
    TWinControl parent(nullptr);
    TControl child(nullptr);
    child.SetParent(&parent);
    child.SetBounds(5000, 5000, 10, 10);
    KeepOnScreen(&child);
    EXPECT_EQ(child.Left(), 5000);
    child.SetParent(nullptr);
}

}  // namespace
