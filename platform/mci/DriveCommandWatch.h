#pragma once
// Lets a part of the program hear that a drive was given a command that may
// change its mode or position, whoever in this process sent it.

#include <functional>

namespace platform {

// Installs the function called on the requesting thread after each play,
// seek, stop, pause, resume or door request (answered or failed); an empty
// function removes it.
void SetDriveCommandWatcher(std::function<void()> watcher);

}  // namespace platform
