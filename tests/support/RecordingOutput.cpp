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

namespace {

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Where the sound in `all` begins and ends, in whole samples.
struct SoundSpan {
    size_t first;
    size_t end;
};

SoundSpan SoundIn(const std::vector<std::uint8_t>& all) {
    const auto silent = [&](size_t at) {
        return all[at] == 0 && all[at + 1] == 0 && all[at + 2] == 0 && all[at + 3] == 0;
    };
    size_t first = 0;
    while (first + 4 <= all.size() && silent(first)) first += 4;
    size_t end = all.size() / 4 * 4;
    while (end > first && silent(end - 4)) end -= 4;
    return {first, end};
}

}  // namespace

std::vector<std::uint8_t> RecordingOutput::Heard() const {
    const std::vector<std::uint8_t> all = ReadAll(capture_);
    const SoundSpan sound = SoundIn(all);
    return {all.begin() + static_cast<long>(sound.first),
            all.begin() + static_cast<long>(sound.end)};
}

size_t RecordingOutput::SilenceSinceLastSound() const {
    const std::vector<std::uint8_t> all = ReadAll(capture_);
    const SoundSpan sound = SoundIn(all);
    return sound.end > sound.first ? all.size() / 4 * 4 - sound.end : 0;
}

}  // namespace testing_support
