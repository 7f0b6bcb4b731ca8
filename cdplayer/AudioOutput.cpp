/*
 * Two outputs pull samples from one fill function: SDL's callback, and a thread of the null output
 * that throws the samples away at the playing pace. OpenAudioOutput tries SDL first and, when that
 * fails, moves the same fill function on into the null output. The fill function runs on the
 * output's thread, not on the thread that calls SetRunning, and destroying an output ends those
 * calls before the function itself goes.
 */
#include "cdplayer/AudioOutput.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace cdplayer {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBytesPerFrame = 4;
// About 46 ms a buffer: few wake-ups, and still a quick start.
constexpr int kBufferFrames = 2048;

class SdlOutput : public AudioOutput {
public:
    explicit SdlOutput(FillFunction fill) : fill_(std::move(fill)) {}
    ~SdlOutput() override {
        // Closing the device first ends the callbacks, which reach fill_ through this object.
        if (device_) SDL_CloseAudioDevice(device_);
        if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_Quit();
    }

    // Opens the default device, paused; SDL's reason when it cannot.
    std::optional<std::string> Open() {
        // The player ends at SIGTERM by itself; SDL's own handlers would turn
        // the signal into a quit event that nobody reads.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
        initialised_ = true;
        SDL_AudioSpec wanted{};
        wanted.freq = kRate;
        wanted.format = AUDIO_S16LSB;
        wanted.channels = kChannels;
        wanted.samples = kBufferFrames;
        wanted.callback = &SdlOutput::Callback;
        wanted.userdata = this;
        SDL_AudioSpec obtained{};
        // SDL converts where the device wants another format; the samples given stay exact.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        if (device_ == 0) return SDL_GetError();
        bufferFrames_ = obtained.samples;
        return std::nullopt;
    }

    // Leaves fill_ empty, so it is only for an output whose Open failed and which has no device to
    // call it.
    FillFunction TakeFill() { return std::move(fill_); }

    void SetRunning(bool running) override { SDL_PauseAudioDevice(device_, running ? 0 : 1); }

    // Waits for two buffers' length: with 2048 frames, 4096 * 1000 / 44100 gives 92 ms.
    void Drain() override { SDL_Delay(static_cast<Uint32>(2 * bufferFrames_ * 1000 / kRate)); }

private:
    static void Callback(void* self, Uint8* out, int bytes) {
        static_cast<SdlOutput*>(self)->fill_(out, static_cast<size_t>(bytes));
    }

    FillFunction fill_;
    bool initialised_ = false;
    SDL_AudioDeviceID device_ = 0;
    int bufferFrames_ = kBufferFrames;
};

class NullOutput : public AudioOutput {
public:
    // The thread starts inside the constructor and uses the other members at once, so thread_ must
    // stay the last one declared.
    explicit NullOutput(FillFunction fill) : fill_(std::move(fill)), thread_([this] { Run(); }) {}
    ~NullOutput() override {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    void SetRunning(bool running) override {
        {
            std::lock_guard lock(mutex_);
            running_ = running;
        }
        wake_.notify_all();
    }

    void Drain() override {}

private:
    void Run() {
        using Clock = std::chrono::steady_clock;
        // 2048 frames at 44100 Hz make a period of 46439 microseconds.
        const auto period = std::chrono::microseconds(1000000LL * kBufferFrames / kRate);
        std::vector<std::uint8_t> buffer(kBufferFrames * kBytesPerFrame);
        std::unique_lock lock(mutex_);
        auto next = Clock::now();
        for (;;) {
            wake_.wait(lock, [&] { return quit_ || running_; });
            if (quit_) return;
            // After a pause the due time lies far back; without a new start the loop would ask for
            // all the missed buffers in one burst. A delay of up to one period is still caught up.
            if (Clock::now() > next + period) next = Clock::now();
            // The fill runs unlocked, so that SetRunning and the destructor need not wait for it.
            lock.unlock();
            fill_(buffer.data(), buffer.size());
            lock.lock();
            next += period;
            // Only quitting cuts this wait short; a pause is noticed at the top of the loop, so
            // switching it on and off cannot speed up the pace.
            wake_.wait_until(lock, next, [&] { return quit_; });
        }
    }

    FillFunction fill_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool running_ = false;
    bool quit_ = false;
    std::thread thread_;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenNullOutput(FillFunction fill) {
    return std::make_unique<NullOutput>(std::move(fill));
}

OpenedOutput OpenAudioOutput(FillFunction fill) {
    auto output = std::make_unique<SdlOutput>(std::move(fill));
    const std::optional<std::string> failure = output->Open();
    if (!failure) return {std::move(output), {}};
    FillFunction kept = output->TakeFill();
    output.reset();
    return {OpenNullOutput(std::move(kept)), "No sound output could be opened: " + *failure};
}

}  // namespace cdplayer
