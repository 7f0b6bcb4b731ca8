#include "core/KeepOnScreen.h"

#include <algorithm>

#include "platform/vcl/Controls.h"
#include "platform/win32/WinUser.h"

namespace {

// The nearest start along one axis that keeps an extent inside [low, high),
// or low when the extent does not fit.
int Nearest(int start, int extent, int low, int high) {
    return std::max(low, std::min(start, high - extent));
}

}  // namespace

void KeepOnScreen(TControl* control) {
    if (control->Parent()) return;
    const RECT bounds{control->Left(), control->Top(), control->Left() + control->Width(),
                      control->Top() + control->Height()};
    if (MonitorFromRect(&bounds, MONITOR_DEFAULTTONULL)) return;
    MONITORINFO primary;
    primary.cbSize = sizeof(MONITORINFO);
    if (!GetMonitorInfoA(MonitorFromWindow(nullptr, MONITOR_DEFAULTTOPRIMARY), &primary)) return;
    const RECT& work = primary.rcWork;
    control->SetLeft(Nearest(control->Left(), control->Width(), work.left, work.right));
    control->SetTop(Nearest(control->Top(), control->Height(), work.top, work.bottom));
}
