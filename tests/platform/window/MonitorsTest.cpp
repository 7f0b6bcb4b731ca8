// The screens as Win32 names them: which screen shows a rectangle, and each
// screen's rectangle and work area.

#include <gtest/gtest.h>

#include "platform/win32/WinUser.h"
#include "platform/window/Screen.h"
#include "support/FixedScreens.h"
#include "support/SameRect.h"

namespace {

using testing_support::SameRect;

// A 1024 by 768 screen at the origin and, right of it and lower, the primary:
// 800 by 600 at (1024, 100), with a top and a bottom panel.
class TwoScreens : public testing_support::FixedScreens {
public:
    // Each pair is a screen's rectangle and its work area. The primary comes first although it is
    // not at the origin, and the left screen has no panels, so its two rectangles are the same.
    TwoScreens() : FixedScreens({{kPrimary, kPrimaryWork}, {kLeft, kLeft}}) {}

    static constexpr RECT kPrimary{1024, 100, 1824, 700};
    // The top panel takes 24 pixels (100 to 124) and the bottom one 30 (670 to 700).
    static constexpr RECT kPrimaryWork{1024, 124, 1824, 670};
    static constexpr RECT kLeft = testing_support::kClassicScreen;
};

MONITORINFO InfoOf(HMONITOR monitor) {
    MONITORINFO info;
    // The length has to be set before the call, which checks it and fails on a wrong one.
    info.cbSize = sizeof(MONITORINFO);
    EXPECT_TRUE(GetMonitorInfoA(monitor, &info));
    return info;
}

TEST(Monitors, PrimaryIsWhereverItStandsWithItsWorkArea) {
    TwoScreens screens;
    // There is no window to locate, so the flag alone decides the answer.
    const MONITORINFO primary = InfoOf(MonitorFromWindow(nullptr, MONITOR_DEFAULTTOPRIMARY));
    EXPECT_TRUE(SameRect(primary.rcMonitor, TwoScreens::kPrimary));
    EXPECT_TRUE(SameRect(primary.rcWork, TwoScreens::kPrimaryWork));
    EXPECT_EQ(primary.dwFlags, MONITORINFOF_PRIMARY);
    EXPECT_TRUE(SameRect(platform::PrimaryMonitor().work, TwoScreens::kPrimaryWork));
}

struct ShownByCase {
    const char* name;
    RECT rect;
    // Says what to return when no screen shows the rectangle: nothing, the primary or the nearest.
    DWORD flags;
    int expected;  // 0: none, 1: the primary, 2: the left screen
};

// GoogleTest finds this by argument type and prints the case's name in place of its bytes.
void PrintTo(const ShownByCase& c, std::ostream* os) { *os << c.name; }

// The larger share wins: of columns 900 to 1100 the left screen shows 124 and the primary 76,
// while of 950 to 1150 it is 74 against 126.
const ShownByCase kShownByCases[] = {
    {"InsideThePrimary", {1100, 200, 1300, 300}, MONITOR_DEFAULTTONULL, 1},
    {"NegativeLeftOnTheLeftScreenIsShownThere", {-100, 10, 100, 110}, MONITOR_DEFAULTTONULL, 2},
    {"MostlyOnTheLeftScreen", {900, 200, 1100, 300}, MONITOR_DEFAULTTONULL, 2},
    {"MostlyOnThePrimary", {950, 200, 1150, 300}, MONITOR_DEFAULTTONULL, 1},
    {"BelowTheLeftScreenNowhere", {100, 800, 300, 900}, MONITOR_DEFAULTTONULL, 0},
    {"UnderThePrimaryNowhere", {1100, 720, 1300, 760}, MONITOR_DEFAULTTONULL, 0},
    {"NowhereFallsBackToThePrimary", {100, 800, 300, 900}, MONITOR_DEFAULTTOPRIMARY, 1},
    {"NowhereFindsTheNearest", {100, 800, 300, 900}, MONITOR_DEFAULTTONEAREST, 2},
    {"EmptyRectIsShownWhereItsCornerIs", {1100, 200, 1100, 200}, MONITOR_DEFAULTTONULL, 1},
    {"EmptyRectOffEveryScreenIsNowhere", {-10, 200, -10, 200}, MONITOR_DEFAULTTONULL, 0},
    {"FarRightIsNearestThePrimary", {3000, 300, 3200, 400}, MONITOR_DEFAULTTONEAREST, 1},
};

class MonitorFromRectCases : public ::testing::TestWithParam<ShownByCase> {};

TEST_P(MonitorFromRectCases, FindsTheScreenThatShowsMost) {
    TwoScreens screens;
    const ShownByCase& c = GetParam();
    const HMONITOR found = MonitorFromRect(&c.rect, c.flags);
    // No screen is a result of its own and ends here, as InfoOf needs a real handle.
    if (c.expected == 0) {
        EXPECT_EQ(found, nullptr);
        return;
    }
    ASSERT_NE(found, nullptr);
    const RECT& expected = c.expected == 1 ? TwoScreens::kPrimary : TwoScreens::kLeft;
    EXPECT_TRUE(SameRect(InfoOf(found).rcMonitor, expected));
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MonitorFromRectCases, ::testing::ValuesIn(kShownByCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Monitors, WrongRecordLengthOrStaleHandleReadsNothing) {
    TwoScreens screens;
    MONITORINFO info;
    info.cbSize = 24;
    EXPECT_FALSE(GetMonitorInfoA(MonitorFromWindow(nullptr, MONITOR_DEFAULTTOPRIMARY), &info));
    const RECT onLeft{10, 10, 20, 20};
    // The handle is taken while the left screen still exists, so that it can go stale below.
    const HMONITOR left = MonitorFromRect(&onLeft, MONITOR_DEFAULTTONULL);
    // The left screen is unplugged: its handle names no screen any more.
    screens.monitors.pop_back();
    info.cbSize = sizeof(MONITORINFO);
    EXPECT_FALSE(GetMonitorInfoA(left, &info));
    EXPECT_EQ(MonitorFromRect(&onLeft, MONITOR_DEFAULTTONULL), nullptr);
    // One screen is still there, but without a window and with this flag there is no fallback to
    // it.
    EXPECT_EQ(MonitorFromWindow(nullptr, MONITOR_DEFAULTTONULL), nullptr);
}

}  // namespace
