#pragma once
// The records behind the painting handles. Private to the platform layer.

#include <QImage>
#include <vector>

#include "platform/win32/Types.h"

struct IconRecord {
    // The icon's pictures at the sizes it was made with, largest useful first.
    std::vector<QImage> images;
    // Shared icons (the stock ones) live for the whole run.
    bool shared = false;
};

namespace platform::gdi {

// Handle bookkeeping: only handles made here and not yet released are valid,
// so a stale or made-up handle is refused instead of being dereferenced.
bool IsLiveIcon(HICON icon);
HICON RegisterIcon(IconRecord* record);
void UnregisterIcon(HICON icon);

}  // namespace platform::gdi
