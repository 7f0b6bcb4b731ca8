/*
 * Formats frame addresses by integer division.
 */
#include "cdplayer/link/DiscTime.h"

#include <cstdio>

namespace cdplayer {

std::string DiscTime(int frame) {
    constexpr int kFramesPerSecond = 75;
    // Adds 150 frames: frame 4425 becomes 4575, printed as 01:01:00.
    frame += 2 * kFramesPerSecond;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", frame / (60 * kFramesPerSecond),
                  frame / kFramesPerSecond % 60, frame % kFramesPerSecond);
    return text;
}

}  // namespace cdplayer
