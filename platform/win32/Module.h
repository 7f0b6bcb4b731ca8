#pragma once
// The program's own module: its file's path, as kernel32 reports it.

#include "platform/win32/Types.h"

using HMODULE = HINSTANCE;

// Copies the full path of the running program's file (hModule null: the
// program itself) into lpFilename, zero-terminated. Returns the length copied;
// nSize when the path had to be cut short to nSize - 1 characters; 0 when the
// path cannot be read, the module is not the program, or there is no room.
DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize);
