#pragma once
// Where the player's samples are heard: CD audio as it is, 44.1 kHz stereo
// 16-bit, handed to SDL, which reaches PipeWire, PulseAudio and ALSA (or the
// driver that SDL_AUDIODRIVER names). Where no output can be opened at all,
// a null output takes the samples at the playing pace instead, as a drive
// plays on with nothing plugged into its line-out.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace cdplayer {

// Fills the buffer with the next samples; called on the output's own thread.
using FillFunction = std::function<void(std::uint8_t* out, size_t bytes)>;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts or stops asking for samples; a new output is stopped.
    virtual void SetRunning(bool running) = 0;
    // Waits until what was handed over has been heard.
    virtual void Drain() = 0;
};

struct OpenedOutput {
    std::unique_ptr<AudioOutput> output;
    std::string failure;  // why the null output stands in, for the user; empty when it does not
};

// The desktop's output, or the null output with the reason (SDL's) why none
// could be opened.
OpenedOutput OpenAudioOutput(FillFunction fill);

// The null output on its own.
std::unique_ptr<AudioOutput> OpenNullOutput(FillFunction fill);

}  // namespace cdplayer
