/*
 * Checks how a message travels through a window's chain of procedures: the one installed last sees
 * it first, then either passes it on or ends it with its own result. SendMessageA returns only
 * when the message has been handled, so the tests compare what they recorded straight after it.
 * The other tests cover calls on a destroyed handle, an exception thrown in a handler, and a style
 * change that reaches the frame only with SWP_FRAMECHANGED.
 */
#include "support/WindowTestSupport.h"

namespace window_tests {
namespace {

using WindowProcedureTest = WindowTest;

TEST_F(WindowProcedureTest, ReplacementGetsMessagesFirstAndPassesThemToThePrevious) {
    auto form = MakeForm();
    HWND window = form->Handle();
    std::vector<std::string> order;
    form->SetOnClose([&](TObject*, TCloseAction& action) {
        order.push_back("form");
        // caNone keeps the form open, so the handle is still valid when its procedure is compared
        // at the end.
        action = caNone;
    });
    const LONG_PTR original = GetWindowLongA(window, GWL_WNDPROC);
    {
        MessageLog inner(window);
        inner.onMessage = [&](TMessage& m) {
            if (m.Msg == WM_CLOSE) order.push_back("inner");
            return false;
        };
        // Declared after inner and therefore destroyed before it, so the replacements are undone
        // in reverse order and the original procedure is back after the block.
        MessageLog outer(window);
        outer.onMessage = [&](TMessage& m) {
            if (m.Msg == WM_CLOSE) order.push_back("outer");
            return false;
        };
        SendMessageA(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner", "form"}));
    }
    EXPECT_EQ(GetWindowLongA(window, GWL_WNDPROC), original);
}

TEST_F(WindowProcedureTest, ConsumedMessageStopsAndItsResultComesBack) {
    auto form = MakeForm();
    bool formSawClose = false;
    form->SetOnClose([&](TObject*, TCloseAction& action) {
        formSawClose = true;
        action = caNone;
    });
    MessageLog log(form->Handle());
    log.onMessage = [](TMessage& m) {
        if (m.Msg != WM_CLOSE) return false;
        // The Result set here becomes SendMessageA's return value, because returning true ends
        // delivery before the form's handler.
        m.Result = 42;
        return true;
    };
    EXPECT_EQ(SendMessageA(form->Handle(), WM_CLOSE, 0, 0), 42);
    EXPECT_FALSE(formSawClose);
}

TEST_F(WindowProcedureTest, CallsOnADestroyedWindowDoNothing) {
    auto form = MakeForm();
    HWND window = form->Handle();
    // The handle was copied beforehand, since the form can't be asked for it any more.
    form.reset();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(SendMessageA(window, WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(GetWindowLongA(window, GWL_STYLE), 0);
    EXPECT_FALSE(SetWindowPos(window, nullptr, 1, 2, 3, 4, 0));
}

TEST_F(WindowProcedureTest, ErrorInAHandlerIsReportedAndDeliveryGoesOn) {
    auto form = MakeForm();
    form->SetOnClose(
        [](TObject*, TCloseAction&) { throw EMCIDeviceError("The device is not ready"); });
    SendMessageA(form->Handle(), WM_CLOSE, 0, 0);
    ASSERT_EQ(reports.reports.size(), 1u);
    // The exception's text has no final period; the report adds it.
    EXPECT_EQ(reports.reports[0].text, "The device is not ready.");
    EXPECT_TRUE(IsWindow(form->Handle()));
}

TEST_F(WindowProcedureTest, StyleChangeShowsAfterFrameChangedWithANonClientPaint) {
    auto form = MakeForm();
    form->Show();
    HWND window = form->Handle();
    MessageLog log(window);
    const DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
    SetWindowLongA(window, GWL_STYLE, style & ~WS_SYSMENU);
    EXPECT_EQ(log.Count(WM_NCPAINT), 0);
    // The flags cancel the zero place and size, leaving the frame change as the only effect.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    ASSERT_EQ(log.Count(WM_NCPAINT), 1);
    EXPECT_EQ(log.messages[0].Msg, WM_NCPAINT);
    // A WParam of 1 asks for the whole frame to be painted, not a region of it.
    EXPECT_EQ(log.messages[0].WParam, 1u);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & WS_SYSMENU, 0u);
}

}  // namespace
}  // namespace window_tests
