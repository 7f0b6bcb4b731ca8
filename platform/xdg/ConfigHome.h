#pragma once
// Where the user's configuration lives, by the XDG Base Directory rules.

#include <filesystem>

namespace platform {

// $XDG_CONFIG_HOME when it is set to an absolute path, otherwise ~/.config.
std::filesystem::path ConfigHome();

}  // namespace platform
