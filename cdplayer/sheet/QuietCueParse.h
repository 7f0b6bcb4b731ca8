#pragma once
// libcue's parser, without the lines it prints: libcue reports what it does
// not understand on stderr, with no sheet's name and a line number of its own
// counting, so its lines are caught here and the sheet's reader says instead
// which sheet and which line.

#include <libcue.h>

#include <memory>
#include <string>

namespace cdplayer {

struct QuietCue {
    std::unique_ptr<Cd, decltype(&cd_delete)> cd{nullptr, &cd_delete};
    bool complained = false;  // libcue printed a fault
};

// Parses the text with libcue; one sheet at a time, as libcue's parser keeps
// its state in globals.
QuietCue ParseCueQuietly(const std::string& text);

}  // namespace cdplayer
