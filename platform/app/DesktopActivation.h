#pragma once
// Whether the activation a window asks for now stands for the user's action in
// the desktop's own controls (its media menu), which window managers grant as
// they grant a task bar's request, rather than for the program's own wish,
// which a window manager that prevents focus stealing may refuse.

namespace platform {

// While one lives, window activations are asked for on the desktop's behalf.
class DesktopActivation {
public:
    DesktopActivation();
    ~DesktopActivation();
    DesktopActivation(const DesktopActivation&) = delete;
    DesktopActivation& operator=(const DesktopActivation&) = delete;
};

// True while a DesktopActivation lives.
bool ActivationFromDesktop();

}  // namespace platform
