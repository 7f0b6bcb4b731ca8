#pragma once
// The running program's module handle, which its own resources are looked up by.

#include "platform/win32/Types.h"

extern const HINSTANCE HInstance;
