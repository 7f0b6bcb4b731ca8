#include "platform/mpris/MediaCommandQueue.h"

namespace platform {
namespace {

// Each of these moves the disc on or turns it over again: two are two.
bool CountsEachTime(MprisMethod command) {
    return command == MprisMethod::PlayPause || command == MprisMethod::Next ||
           command == MprisMethod::Previous;
}

}  // namespace

void MediaCommandQueue::Add(MprisMethod command) {
    if (!waiting_.empty() && waiting_.back() == command && !CountsEachTime(command)) return;
    if (waiting_.size() >= kMostWaiting) return;
    waiting_.push_back(command);
}

std::optional<MprisMethod> MediaCommandQueue::Take() {
    if (waiting_.empty()) return std::nullopt;
    const MprisMethod first = waiting_.front();
    waiting_.pop_front();
    return first;
}

}  // namespace platform
