/*
 * Checks that showing or hiding the application's own window with ShowWindow decides whether the
 * forms' windows skip the taskbar, for forms on screen at that moment and for forms shown later.
 * The tests toggle that one window and read the outcome from platform::WindowSkipsTaskbar.
 */
#include "platform/window/NativeWindow.h"
#include "platform/window/TaskbarButtons.h"
#include "support/WindowTestSupport.h"

namespace window_tests {
namespace {

class TaskbarButtonsTest : public WindowTest {
protected:
    // Runs before the base fixture is torn down and also after a failed assertion, so a test may
    // leave the application window hidden.
    ~TaskbarButtonsTest() override { ShowWindow(Application->Handle(), SW_SHOW); }
};

TEST_F(TaskbarButtonsTest, HidingTheApplicationWindowTakesEveryWindowOutOfTheTaskbarAtOnce) {
    auto shown = MakeForm();
    shown->Show();
    auto later = MakeForm(300, 80);
    HWND application = Application->Handle();
    EXPECT_TRUE(IsWindowVisible(application));
    EXPECT_FALSE(platform::WindowSkipsTaskbar(shown->Handle()));

    // ShowWindow returns the former visibility, not success: true here because the window was
    // visible, false at the later SW_SHOW because it was hidden.
    EXPECT_TRUE(ShowWindow(application, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(application));
    EXPECT_TRUE(platform::WindowSkipsTaskbar(shown->Handle()));
    later->Show();
    EXPECT_TRUE(platform::WindowSkipsTaskbar(later->Handle()));

    EXPECT_FALSE(ShowWindow(application, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(application));
    EXPECT_FALSE(platform::WindowSkipsTaskbar(shown->Handle()));
    EXPECT_FALSE(platform::WindowSkipsTaskbar(later->Handle()));
}

TEST_F(TaskbarButtonsTest, WindowHiddenMeanwhileFollowsTheStateWhenShownAgain) {
    auto form = MakeForm();
    form->Show();
    form->Hide();
    // Changes while the form is hidden, so the form has to pick the state up at its next Show.
    ShowWindow(Application->Handle(), SW_HIDE);
    form->Show();
    EXPECT_TRUE(platform::WindowSkipsTaskbar(form->Handle()));
    form->Hide();
    ShowWindow(Application->Handle(), SW_SHOW);
    form->Show();
    EXPECT_FALSE(platform::WindowSkipsTaskbar(form->Handle()));
}

TEST_F(TaskbarButtonsTest, ApplicationWindowNeverAppearsOnScreen) {
    HWND application = Application->Handle();
    ShowWindow(application, SW_HIDE);
    ShowWindow(application, SW_SHOW);
    EXPECT_EQ(platform::NativeWindowOf(application), nullptr);
    EXPECT_EQ(Application->Handle(), application);
}

}  // namespace
}  // namespace window_tests
