#pragma once
// SDL's recording "disk" output in place of the speakers for the players that
// a test starts: a file under the test's HOME that receives exactly the
// samples played, at a disc's own pace, so that a busy machine leaves the
// reading time enough and any gap heard is the player's.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace testing_support {

class RecordingOutput {
public:
    RecordingOutput();
    ~RecordingOutput();
    RecordingOutput(const RecordingOutput&) = delete;
    RecordingOutput& operator=(const RecordingOutput&) = delete;

    // What the output played from its first sound to its last; a silent gap
    // inside stays, as it would be heard.
    std::vector<std::uint8_t> Heard() const;
    // The bytes of silence the output has played after its last sound (none
    // before the first sound): a paused player's output plays silence.
    size_t SilenceSinceLastSound() const;

private:
    std::filesystem::path capture_;
};

}  // namespace testing_support
