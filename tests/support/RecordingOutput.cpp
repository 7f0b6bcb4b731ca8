/*
 * Points SDL at its disk output through environment variables, which processes started afterwards
 * inherit, so the object must exist before the player starts. Heard reads the captured file back
 * and trims the silence at both ends.
 */
#include "support/RecordingOutput.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "support/TempHome.h"

namespace testing_support {

RecordingOutput::RecordingOutput() : capture_(TestHome() / "capture.raw") {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", capture_.c_str(), 1);
}

RecordingOutput::~RecordingOutput() {
    for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE"}) unsetenv(name);
}

std::vector<std::uint8_t> RecordingOutput::Heard() const {
    std::ifstream file(capture_, std::ios::binary);
    const std::vector<std::uint8_t> all{std::istreambuf_iterator<char>(file),
                                        std::istreambuf_iterator<char>()};
    const auto silent = [&](size_t at) {
        return all[at] == 0 && all[at + 1] == 0 && all[at + 2] == 0 && all[at + 3] == 0;
    };
    size_t first = 0;
    while (first + 4 <= all.size() && silent(first)) first += 4;
    // Rounds down to whole groups of four bytes, so 10 bytes count as 8. An all-silent capture
    // ends with both positions equal and gives an empty result.
    size_t end = all.size() / 4 * 4;
    while (end > first && silent(end - 4)) end -= 4;
    return {all.begin() + static_cast<long>(first), all.begin() + static_cast<long>(end)};
}

}  // namespace testing_support
