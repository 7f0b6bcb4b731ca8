// Handle bookkeeping: only handles made here and not yet released are valid,
// so a stale or made-up handle is refused instead of being dereferenced.

#include <unordered_set>

#include "platform/gdi/GdiInternal.h"

namespace platform::gdi {
namespace {

template <typename T>
std::unordered_set<const T*>& Live() {
    static std::unordered_set<const T*> handles;
    return handles;
}

}  // namespace

HGDIOBJ RegisterObject(GdiObject* object) {
    Live<GdiObject>().insert(object);
    return object;
}

bool IsLiveObject(HGDIOBJ object) { return object && Live<GdiObject>().count(object) != 0; }

void UnregisterObject(HGDIOBJ object) { Live<GdiObject>().erase(object); }

HDC RegisterDC(DeviceContext* dc) {
    Live<DeviceContext>().insert(dc);
    return dc;
}

bool IsLiveDC(HDC dc) { return dc && Live<DeviceContext>().count(dc) != 0; }

void UnregisterDC(HDC dc) { Live<DeviceContext>().erase(dc); }

HICON RegisterIcon(IconRecord* record) {
    Live<IconRecord>().insert(record);
    return record;
}

bool IsLiveIcon(HICON icon) { return icon && Live<IconRecord>().count(icon) != 0; }

void UnregisterIcon(HICON icon) { Live<IconRecord>().erase(icon); }

}  // namespace platform::gdi

namespace platform {

std::size_t LiveGdiHandles() {
    std::size_t count = gdi::Live<DeviceContext>().size();
    for (const GdiObject* object : gdi::Live<GdiObject>()) count += object->stock ? 0 : 1;
    for (const IconRecord* icon : gdi::Live<IconRecord>()) count += icon->shared ? 0 : 1;
    return count;
}

}  // namespace platform
