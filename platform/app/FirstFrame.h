#pragma once
// Work that the first frame on screen does not need (the taskbar's icon, the
// desktop's media controls) waits until that frame is there, so that the
// program shows sooner. It then runs from the message loop, in the order it
// was asked for.

#include <functional>
#include <memory>
#include <vector>

namespace platform {

// The works waiting for one first frame; the program has one (below), tests
// make their own.
class FirstFrameQueue {
public:
    // Holds `work` until Painted, or, once painted, runs it from the message
    // loop at its next turn. Only `work` that is still alive then runs.
    void Add(std::weak_ptr<const std::function<void()>> work);
    // Notes the first frame on screen: the works held run from the message
    // loop at its next turn. Later calls do nothing.
    void Painted();

private:
    std::vector<std::weak_ptr<const std::function<void()>>> waiting_;
    bool painted_ = false;
};

// The program's queue, told of the first frame by the window layer.
FirstFrameQueue& ProgramFirstFrame();

// Runs `work` once after the program's first frame is on screen; destroying
// the object before then cancels it.
class AfterFirstFrame {
public:
    explicit AfterFirstFrame(std::function<void()> work,
                             FirstFrameQueue& queue = ProgramFirstFrame());
    AfterFirstFrame(const AfterFirstFrame&) = delete;
    AfterFirstFrame& operator=(const AfterFirstFrame&) = delete;

private:
    std::shared_ptr<const std::function<void()>> work_;
};

}  // namespace platform
