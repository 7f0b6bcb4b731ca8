// Mouse hooks local to the one user-interface thread, newest first.

#include "platform/window/MouseHooks.h"

#include <algorithm>
#include <vector>

#include "platform/win32/Hooks.h"
#include "platform/win32/WinUser.h"

// An HHOOK is a pointer to this record: SetWindowsHookExA allocates it and UnhookWindowsHookEx
// frees it.
struct HookRecord {
    HOOKPROC procedure;
};

namespace platform {
namespace {

// The program's one thread; hooks of other threads cannot be installed.
constexpr DWORD kUiThread = 1;

std::vector<HookRecord*>& Chain() {
    static std::vector<HookRecord*> chain;
    return chain;
}

// Running past the oldest hook gives 0, which MouseHooksDrop takes as leave to deliver the
// message.
LRESULT CallFrom(std::size_t index, int code, WPARAM wParam, LPARAM lParam) {
    if (index >= Chain().size()) return 0;
    return Chain()[index]->procedure(code, wParam, lParam);
}

}  // namespace

bool MouseHooksDrop(UINT msg, POINT screen, HWND window, LRESULT hitTest) {
    if (Chain().empty()) return false;
    MOUSEHOOKSTRUCT data;
    data.pt = screen;
    data.hwnd = window;
    data.wHitTestCode = static_cast<UINT>(hitTest);
    // Only the newest hook is called here; an older one runs when the hook before it calls
    // CallNextHookEx. The data lives on this stack frame, so its address is good only during the
    // call.
    return CallFrom(0, HC_ACTION, msg, reinterpret_cast<LPARAM>(&data)) != 0;
}

}  // namespace platform

DWORD GetCurrentThreadId() { return platform::kUiThread; }

DWORD GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId) {
    if (!IsWindow(hWnd)) return 0;
    if (lpdwProcessId) *lpdwProcessId = 0;
    return platform::kUiThread;
}

HHOOK SetWindowsHookExA(int idHook, HOOKPROC lpfn, HINSTANCE, DWORD dwThreadId) {
    if (idHook != WH_MOUSE || !lpfn || dwThreadId != platform::kUiThread) return nullptr;
    auto* hook = new HookRecord{lpfn};
    auto& chain = platform::Chain();
    // Inserting at the front makes the newest hook run first.
    chain.insert(chain.begin(), hook);
    return hook;
}

LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam) {
    auto& chain = platform::Chain();
    const auto it = std::find(chain.begin(), chain.end(), hhk);
    // A hook that removed itself meanwhile passes on to nothing.
    if (it == chain.end()) return 0;
    // One place further along is the next older hook.
    return platform::CallFrom(static_cast<std::size_t>(it - chain.begin()) + 1, nCode, wParam,
                              lParam);
}

BOOL UnhookWindowsHookEx(HHOOK hhk) {
    auto& chain = platform::Chain();
    const auto it = std::find(chain.begin(), chain.end(), hhk);
    // The handle is only compared until it is found in the chain, so one already removed gives
    // FALSE without being read.
    if (it == chain.end()) return FALSE;
    chain.erase(it);
    // A hook may remove itself while it runs, since CallFrom does not touch the record after
    // calling the procedure.
    delete hhk;
    return TRUE;
}
