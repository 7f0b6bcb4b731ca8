#pragma once
// Icons: the stock application icon, resized copies and drawing them.

#include "platform/win32/Types.h"

// Releases an icon made by CopyImage or the platform layer; FALSE for an
// unknown handle or a shared (stock) icon, which stays valid.
BOOL DestroyIcon(HICON icon);
