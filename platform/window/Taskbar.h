#pragma once
// The desktop's taskbar as the program sees it: the strip that the desktop's
// panels reserve along one edge of the primary screen. FindWindowA finds it by
// the class name "Shell_TrayWnd" and GetWindowRect gives its rectangle. The real
// backend asks Qt for the screen's available geometry; tests install one that
// puts a taskbar wherever they need it.

#include <optional>

#include "platform/win32/Types.h"

namespace platform {

class TaskbarBackend {
public:
    virtual ~TaskbarBackend() = default;
    // The reserved strip in screen coordinates; nothing when no edge is reserved.
    virtual std::optional<RECT> ReservedStrip() const = 0;
};

// A taskbar at a fixed place, or none.
class FixedTaskbar : public TaskbarBackend {
public:
    explicit FixedTaskbar(std::optional<RECT> strip) : strip_(strip) {}
    std::optional<RECT> ReservedStrip() const override { return strip_; }

private:
    std::optional<RECT> strip_;
};

// Installs the backend; nullptr returns to the real desktop.
void SetTaskbarBackend(const TaskbarBackend* backend);
const TaskbarBackend& Taskbar();

// The strip between a screen and its available area: the widest of the four
// edge strips (the lower one first on a tie: bottom, top, left, right), spanning
// the whole screen along its edge; nothing when the available area is the whole
// screen or lies outside it.
std::optional<RECT> StripOutsideWorkArea(const RECT& screen, const RECT& available);

}  // namespace platform
