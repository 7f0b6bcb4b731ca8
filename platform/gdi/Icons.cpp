#include "platform/gdi/Icons.h"

#include <unordered_set>

#include "platform/gdi/GdiInternal.h"

namespace platform::gdi {

static std::unordered_set<HICON>& LiveIcons() {
    static std::unordered_set<HICON> icons;
    return icons;
}

bool IsLiveIcon(HICON icon) { return icon && LiveIcons().count(icon) != 0; }

HICON RegisterIcon(IconRecord* record) {
    LiveIcons().insert(record);
    return record;
}

void UnregisterIcon(HICON icon) { LiveIcons().erase(icon); }

}  // namespace platform::gdi

BOOL DestroyIcon(HICON icon) {
    using namespace platform::gdi;
    if (!IsLiveIcon(icon) || icon->shared) return FALSE;
    UnregisterIcon(icon);
    delete icon;
    return TRUE;
}
