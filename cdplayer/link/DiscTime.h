#pragma once
// Disc time as the disc's own time codes count it, for texts for the user.

#include <string>

namespace cdplayer {

// "mm:ss:ff" of a frame address (75 frames a second) in disc time, which
// starts two seconds before the program area.
std::string DiscTime(int frame);

}  // namespace cdplayer
