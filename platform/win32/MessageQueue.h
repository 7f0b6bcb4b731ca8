#pragma once
// The program's queue of posted messages, as PeekMessageA looks into it.

#include "platform/win32/Types.h"

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// Looks for the first posted message for hWnd (nullptr: any window) whose
// number lies in wMsgFilterMin..wMsgFilterMax (both 0: any number). Copies it
// to lpMsg and, with PM_REMOVE, takes it out of the queue. FALSE when none waits.
BOOL PeekMessageA(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
