// PeekMessageA on the layer's queue of posted messages, and the thread's
// mouse hooks.

#include "platform/win32/Hooks.h"
#include "platform/win32/MessageQueue.h"
#include "platform/win32/ProgramInstance.h"
#include "platform/window/MouseHooks.h"
#include "support/WindowTestSupport.h"

namespace window_tests {
namespace {

using MessageQueueTest = WindowTest;

// The lParam numbers the posted messages. 1 is for the other window, 2 has another message number,
// and only 3 and 4 match both filters, in that order.
TEST_F(MessageQueueTest, PeekFindsTheFirstMatchingMessageAndRemovesItOnlyWhenAsked) {
    auto form = MakeForm();
    auto other = MakeForm();
    PostMessageA(other->Handle(), WM_NCLBUTTONDOWN, HTCAPTION, 1);
    PostMessageA(form->Handle(), WM_USER, 0, 2);
    PostMessageA(form->Handle(), WM_NCLBUTTONDOWN, HTCAPTION, 3);
    PostMessageA(form->Handle(), WM_NCLBUTTONDOWN, HTCAPTION, 4);

    MSG msg;
    ASSERT_TRUE(
        PeekMessageA(&msg, form->Handle(), WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_NOREMOVE));
    EXPECT_EQ(msg.hwnd, form->Handle());
    EXPECT_EQ(msg.lParam, 3);
    // Finds 3 once more, because the first peek left it in the queue; this one takes it out.
    ASSERT_TRUE(PeekMessageA(&msg, form->Handle(), WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE));
    EXPECT_EQ(msg.lParam, 3);
    ASSERT_TRUE(PeekMessageA(&msg, form->Handle(), WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE));
    EXPECT_EQ(msg.lParam, 4);
    EXPECT_FALSE(PeekMessageA(&msg, form->Handle(), WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE));
    // With no window and the range 0 to 0 nothing is filtered, so the oldest message left is
    // found: number 1, which the narrower peeks passed over.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) << "any window, any number";
    EXPECT_EQ(msg.lParam, 1);

    MessageLog log(form->Handle());
    MessageLog otherLog(other->Handle());
    // Posted messages wait for the event loop, so logs attached after the posting still see what
    // is left.
    QCoreApplication::processEvents();
    EXPECT_EQ(log.Only({WM_USER, WM_NCLBUTTONDOWN}), std::vector<UINT>{WM_USER})
        << "what was removed is never delivered";
    EXPECT_EQ(otherLog.Count(WM_NCLBUTTONDOWN), 1);
}

// Hook procedures are plain functions without a context argument, so their handles, their record
// and the switch for dropping live at namespace scope.
std::vector<std::string> hookCalls;
HHOOK firstHook = nullptr;
HHOOK secondHook = nullptr;
bool secondDrops = false;

LRESULT FirstHook(int code, WPARAM wParam, LPARAM lParam) {
    hookCalls.push_back("first " + std::to_string(wParam));
    return CallNextHookEx(firstHook, code, wParam, lParam);
}

LRESULT SecondHook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* data = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
    hookCalls.push_back("second " + std::to_string(wParam) + " at " + std::to_string(data->pt.x));
    // A nonzero result drops the message, and returning here keeps it from the older hook too.
    if (secondDrops) return 1;
    return CallNextHookEx(secondHook, code, wParam, lParam);
}

TEST_F(MessageQueueTest, MouseHooksRunNewestFirstAndCanDropTheMessage) {
    hookCalls.clear();
    EXPECT_EQ(SetWindowsHookExA(WH_MOUSE, &FirstHook, HInstance, GetCurrentThreadId() + 1), nullptr)
        << "only the program's own thread";
    // Hook types other than WH_MOUSE are refused, even for the right thread.
    EXPECT_EQ(SetWindowsHookExA(2, &FirstHook, HInstance, GetCurrentThreadId()), nullptr);
    auto form = MakeForm();
    const DWORD thread = GetWindowThreadProcessId(form->Handle(), nullptr);
    ASSERT_EQ(thread, GetCurrentThreadId());
    firstHook = SetWindowsHookExA(WH_MOUSE, &FirstHook, HInstance, thread);
    secondHook = SetWindowsHookExA(WH_MOUSE, &SecondHook, HInstance, thread);

    EXPECT_FALSE(
        platform::MouseHooksDrop(WM_LBUTTONDBLCLK, POINT{7, 8}, form->Handle(), HTCAPTION));
    // The newer hook runs first and reaches the older one through CallNextHookEx. 515 is
    // WM_LBUTTONDBLCLK.
    EXPECT_EQ(hookCalls, (std::vector<std::string>{"second 515 at 7", "first 515"}));
    secondDrops = true;
    EXPECT_TRUE(platform::MouseHooksDrop(WM_LBUTTONDOWN, POINT{7, 8}, form->Handle(), HTCAPTION));
    secondDrops = false;

    EXPECT_TRUE(UnhookWindowsHookEx(secondHook));
    // A handle can be unhooked once; after that it names no hook.
    EXPECT_FALSE(UnhookWindowsHookEx(secondHook));
    hookCalls.clear();
    platform::MouseHooksDrop(WM_LBUTTONDOWN, POINT{7, 8}, form->Handle(), HTCAPTION);
    EXPECT_EQ(hookCalls, std::vector<std::string>{"first 513"});
    // Leaves no hook behind for later tests.
    UnhookWindowsHookEx(firstHook);
}

}  // namespace
}  // namespace window_tests
