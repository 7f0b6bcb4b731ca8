#pragma once
// The desktop's commands that wait to be carried out. A client may send them
// far faster than a drive can follow, without waiting for an answer: the
// queue holds few, so that a flood costs little memory and the panel is idle
// soon after it ends.

#include <cstddef>
#include <deque>
#include <optional>

#include "platform/mpris/MprisMapping.h"

namespace platform {

class MediaCommandQueue {
public:
    // More than a hand pressing media keys sends before the first is carried out.
    static constexpr std::size_t kMostWaiting = 8;

    // Adds the command at the end. One that the last waiting one already asks
    // for, and that asks nothing more when repeated (all but PlayPause, Next
    // and Previous), is merged with it; one beyond kMostWaiting is dropped.
    void Add(MprisMethod command);
    // The first waiting command, taken out; nothing when none waits.
    std::optional<MprisMethod> Take();
    bool Empty() const { return waiting_.empty(); }

private:
    std::deque<MprisMethod> waiting_;
};

}  // namespace platform
