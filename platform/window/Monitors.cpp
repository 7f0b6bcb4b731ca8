// The screens as Win32 names them: a monitor handle is the screen's place in
// the screen service's list, counted from 1.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/win32/WinUser.h"
#include "platform/window/Screen.h"

// GetMonitorInfoA accepts a record only when its cbSize equals this size exactly.
static_assert(sizeof(MONITORINFO) == 40, "the record length programs pass in");

namespace {

// Counting from 1 keeps the null handle free to mean no monitor; GetMonitorInfoA subtracts the 1
// again.
HMONITOR HandleOf(std::size_t index) {
    return reinterpret_cast<HMONITOR>(static_cast<std::uintptr_t>(index + 1));
}

// The length that two ranges share: 0 to 100 and 80 to 200 share 20. Clamping at 0 matters because
// two negative lengths would multiply to a positive area.
LONG Overlap(LONG low, LONG high, LONG otherLow, LONG otherHigh) {
    return std::max<LONG>(0, std::min(high, otherHigh) - std::max(low, otherLow));
}

// How far a rectangle lies from another along one axis; 0 when they overlap.
std::int64_t Gap(LONG low, LONG high, LONG otherLow, LONG otherHigh) {
    if (high <= otherLow) return otherLow - high;
    if (otherHigh <= low) return low - otherHigh;
    return 0;
}

// Compares squared distances, so no root is needed: gaps of 30 and 40 count as 2500. On a tie the
// earlier screen stays.
HMONITOR Nearest(const std::vector<platform::MonitorArea>& monitors, const RECT& r) {
    std::size_t best = 0;
    std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const RECT& m = monitors[i].monitor;
        const std::int64_t dx = Gap(r.left, r.right, m.left, m.right);
        const std::int64_t dy = Gap(r.top, r.bottom, m.top, m.bottom);
        if (dx * dx + dy * dy < bestDistance) {
            bestDistance = dx * dx + dy * dy;
            best = i;
        }
    }
    return HandleOf(best);
}

// The answer when no screen overlaps the rectangle. The first screen in the list counts as the
// primary one, and it also stands in for the nearest when there is no rectangle.
HMONITOR Fallback(const std::vector<platform::MonitorArea>& monitors, const RECT* r,
                  DWORD dwFlags) {
    switch (dwFlags) {
        case MONITOR_DEFAULTTOPRIMARY:
            return HandleOf(0);
        case MONITOR_DEFAULTTONEAREST:
            return r ? Nearest(monitors, *r) : HandleOf(0);
        default:
            return nullptr;
    }
}

}  // namespace

HMONITOR MonitorFromRect(const RECT* lprc, DWORD dwFlags) {
    const std::vector<platform::MonitorArea> monitors = platform::Screen().Monitors();
    if (!lprc) return Fallback(monitors, nullptr, dwFlags);
    // A rectangle without area is shown where its top-left corner is.
    if (lprc->right <= lprc->left || lprc->bottom <= lprc->top) {
        // One pixel at the corner has an area, so the call below goes only one level deep.
        const RECT corner{lprc->left, lprc->top, lprc->left + 1, lprc->top + 1};
        return MonitorFromRect(&corner, dwFlags);
    }
    std::int64_t bestArea = 0;
    HMONITOR best = nullptr;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const RECT& m = monitors[i].monitor;
        // Widening the first factor makes the whole product 64-bit, so large rectangles do not
        // overflow a LONG.
        const std::int64_t area = std::int64_t{Overlap(lprc->left, lprc->right, m.left, m.right)} *
                                  Overlap(lprc->top, lprc->bottom, m.top, m.bottom);
        // The largest share wins: columns 1800 to 2100 put 120 on a screen ending at 1920 and 180
        // on the next, which is chosen. Equal shares keep the earlier screen, and no share leaves
        // best null.
        if (area > bestArea) {
            bestArea = area;
            best = HandleOf(i);
        }
    }
    return best ? best : Fallback(monitors, lprc, dwFlags);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD dwFlags) {
    RECT r;
    // When the window has no rectangle to give, the flags alone decide.
    if (GetWindowRect(hwnd, &r)) return MonitorFromRect(&r, dwFlags);
    return Fallback(platform::Screen().Monitors(), nullptr, dwFlags);
}

BOOL GetMonitorInfoA(HMONITOR hMonitor, LPMONITORINFO lpmi) {
    if (!lpmi || lpmi->cbSize != sizeof(MONITORINFO)) return FALSE;
    const std::vector<platform::MonitorArea> monitors = platform::Screen().Monitors();
    const auto index = reinterpret_cast<std::uintptr_t>(hMonitor);
    // The list is read afresh on each call, so a handle names a place in the current list; null
    // and places past its end are refused.
    if (index == 0 || index > monitors.size()) return FALSE;
    lpmi->rcMonitor = monitors[index - 1].monitor;
    lpmi->rcWork = monitors[index - 1].work;
    lpmi->dwFlags = index == 1 ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}
