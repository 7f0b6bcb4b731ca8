#pragma once
// The program's private files (the digital player, the cue sheet reader, the
// disc names lookup): installed in libexec/spindo beside bin, and built at the
// same place relative to the program in the build folder.

#include <string>

namespace platform {

// The named file beside this program's executable, or else in the private
// folder relative to it, when there and `mode` (access's R_OK, X_OK) allows;
// empty when it is in neither.
std::string PrivateFile(const char* name, int mode);

}  // namespace platform
