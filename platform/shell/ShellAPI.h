#pragma once
// shell32: opening an address with the desktop's handler for it.

#include "platform/win32/Types.h"

// What ShellExecuteA reports, as a number in its HINSTANCE result: above 32
// for success, else one of these.
inline constexpr int SE_ERR_FNF = 2;
inline constexpr int SE_ERR_ACCESSDENIED = 5;
inline constexpr int SE_ERR_NOASSOC = 31;

// The verb "open" (any case, or none) hands lpFile to the desktop as a URL; it is never
// part of a command line. Only web addresses (http, https, with a host) and
// mail addresses (mailto, carrying no header fields other than to, cc, bcc,
// subject and body) are opened. Parameters, directory and show command do not
// apply to an address and are ignored. Returns 42 when the desktop took the
// address; SE_ERR_FNF for a missing, relative or malformed address,
// SE_ERR_ACCESSDENIED for one of another kind, SE_ERR_NOASSOC for another verb
// or when the desktop has nothing to open it with.
HINSTANCE ShellExecuteA(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters,
                        LPCSTR lpDirectory, int nShowCmd);
