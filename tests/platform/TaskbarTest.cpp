/*
 * Checks how the desktop's reserved edge becomes a taskbar that Win32 code can find. The first
 * half feeds a screen and its available area to a pure calculation that returns at most one edge
 * strip. The second half installs a backend with a fixed rectangle and looks at it through
 * FindWindowA and GetWindowRect. The backend is global state held by pointer, so the fixture
 * clears it after each test.
 */
#include <gtest/gtest.h>

#include "platform/win32/WinUser.h"
#include "platform/window/Taskbar.h"

namespace {

// RECT is a plain C struct without operator==, so the edges are compared one by one.
bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct StripCase {
    // Also becomes part of the generated test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    RECT available;
    std::optional<RECT> expected;
};

// GoogleTest finds this by argument type and prints the name instead of the struct's raw bytes.
void PrintTo(const StripCase& c, std::ostream* os) { *os << c.name; }

constexpr RECT kScreen{0, 0, 1024, 768};

// One strip comes back at most. With 48 pixels gone on the left and 24 at the top, the left strip
// wins and spans the full height; with 30 at both top and bottom, the bottom wins. An area
// reaching x = 1280 on a 1024 wide screen gives nothing, even though its bottom edge leaves 30
// pixels.
const StripCase kStripCases[] = {
    {"WholeScreenReservesNothing", {0, 0, 1024, 768}, std::nullopt},
    {"PanelAlongTheBottom", {0, 0, 1024, 738}, RECT{0, 738, 1024, 768}},
    {"PanelAlongTheTop", {0, 24, 1024, 768}, RECT{0, 0, 1024, 24}},
    {"PanelAlongTheLeft", {60, 0, 1024, 768}, RECT{0, 0, 60, 768}},
    {"DockAlongTheRight", {0, 0, 964, 768}, RECT{964, 0, 1024, 768}},
    {"WidestOfTwoPanelsWins", {48, 24, 1024, 768}, RECT{0, 0, 48, 768}},
    {"EqualPanelsPreferTheBottom", {0, 30, 1024, 738}, RECT{0, 738, 1024, 768}},
    {"AreaOutsideTheScreenIsIgnored", {0, 0, 1280, 738}, std::nullopt},
};

class StripOutsideWorkArea : public ::testing::TestWithParam<StripCase> {};

TEST_P(StripOutsideWorkArea, GivesTheReservedEdgeStrip) {
    const StripCase& c = GetParam();
    const std::optional<RECT> strip = platform::StripOutsideWorkArea(kScreen, c.available);
    // Stops the test on a mismatch, so that expected holds a value whenever strip does below.
    ASSERT_EQ(strip.has_value(), c.expected.has_value());
    if (strip) {
        EXPECT_TRUE(SameRect(*strip, *c.expected));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StripOutsideWorkArea, ::testing::ValuesIn(kStripCases),
                         [](const auto& info) { return std::string(info.param.name); });

class TaskbarWindow : public ::testing::Test {
protected:
    // The tests register the address of a local backend, which is gone once the test body ends.
    ~TaskbarWindow() override { platform::SetTaskbarBackend(nullptr); }
};

TEST_F(TaskbarWindow, FoundByItsClassWithTheBackendsRectangle) {
    const platform::FixedTaskbar bottom(RECT{-2, 738, 1026, 770});
    platform::SetTaskbarBackend(&bottom);
    HWND taskbar = FindWindowA("Shell_TrayWnd", nullptr);
    ASSERT_NE(taskbar, nullptr);
    RECT r;
    ASSERT_TRUE(GetWindowRect(taskbar, &r));
    EXPECT_TRUE(SameRect(r, RECT{-2, 738, 1026, 770}));
    EXPECT_FALSE(IsWindowVisible(taskbar));
    // A null title matches any window and an empty one matches this untitled window, but a
    // different title does not. The class name is required: two nulls find nothing.
    EXPECT_EQ(FindWindowA("Shell_TrayWnd", ""), taskbar);
    EXPECT_EQ(FindWindowA("Shell_TrayWnd", "Taskbar"), nullptr);
    EXPECT_EQ(FindWindowA("Progman", nullptr), nullptr);
    EXPECT_EQ(FindWindowA(nullptr, nullptr), nullptr);
}

TEST_F(TaskbarWindow, FollowsTheDesktopAndVanishesWithItsPanels) {
    const platform::FixedTaskbar left(RECT{0, 0, 60, 768});
    platform::SetTaskbarBackend(&left);
    // Kept while the backends change, to be tried again once there is no taskbar.
    HWND taskbar = FindWindowA("Shell_TrayWnd", nullptr);
    const platform::FixedTaskbar top(RECT{0, 0, 1024, 24});
    platform::SetTaskbarBackend(&top);
    RECT r;
    ASSERT_TRUE(GetWindowRect(FindWindowA("Shell_TrayWnd", nullptr), &r));
    EXPECT_TRUE(SameRect(r, RECT{0, 0, 1024, 24}));

    const platform::FixedTaskbar none(std::nullopt);
    platform::SetTaskbarBackend(&none);
    EXPECT_EQ(FindWindowA("Shell_TrayWnd", nullptr), nullptr);
    // A handle kept from before no longer reads a rectangle.
    EXPECT_FALSE(GetWindowRect(taskbar, &r));
}

}  // namespace
