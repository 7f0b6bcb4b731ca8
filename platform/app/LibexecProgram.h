#pragma once
// The programs that the panel starts (the digital CD player, the disc names
// lookup) live in libexec/spindo beside bin, in the build folder as installed.

#include <string>

namespace platform {

// The path of the program called `name`: beside the running program, or in
// its libexec folder; "" when it is in neither or cannot be run.
std::string LibexecProgram(const std::string& name);

}  // namespace platform
