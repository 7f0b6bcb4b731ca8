#pragma once
// Mouse hooks local to the program's one user-interface thread.

#include "platform/win32/Types.h"

struct HookRecord;
using HHOOK = HookRecord*;
using HOOKPROC = LRESULT (*)(int nCode, WPARAM wParam, LPARAM lParam);
using ULONG_PTR = std::uintptr_t;

constexpr int WH_MOUSE = 7;
constexpr int HC_ACTION = 0;

// What a WH_MOUSE hook's LParam points to.
struct MOUSEHOOKSTRUCT {
    POINT pt;  // screen coordinates
    HWND hwnd = nullptr;
    UINT wHitTestCode = 0;
    ULONG_PTR dwExtraInfo = 0;
};

// The user-interface thread's identifier.
DWORD GetCurrentThreadId();
// The thread that runs the window; 0 for a window that does not exist.
DWORD GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId);

// Installs lpfn in front of the thread's WH_MOUSE hooks. Each mouse message
// the program's windows are about to receive (and each the popup menu sees)
// goes through the chain first, with the message number as WParam and a
// MOUSEHOOKSTRUCT as LParam; a nonzero result drops the message. nullptr for
// another hook type, a null procedure or a thread other than the user-interface
// thread (global hooks are not supported).
HHOOK SetWindowsHookExA(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId);
// Passes the message to the next hook of the chain; 0 at its end.
LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam);
// Removes the hook; FALSE when it is not installed.
BOOL UnhookWindowsHookEx(HHOOK hhk);
