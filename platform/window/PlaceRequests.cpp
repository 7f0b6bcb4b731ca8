#include "platform/window/PlaceRequests.h"

#include <algorithm>

namespace platform {
namespace {

// How long a request may wait for its answer, or be repeated after it, and how
// many requests are kept at most. A window manager that never answers (or no
// window manager at all) leaves requests that count as answered once this old.
constexpr std::chrono::seconds kAnswerTime{1};
constexpr std::size_t kRequestsKept = 256;

bool Same(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

}  // namespace

void PlaceRequests::Requested(POINT place, Clock::time_point now) {
    ForgetOld(now);
    requests_.push_back({place, now});
    if (requests_.size() > kRequestsKept) requests_.pop_front();
}

PlaceRequests::Verdict PlaceRequests::Shown(POINT place, bool answer, Clock::time_point now) {
    ForgetOld(now);
    shown_ = place;
    shownKnown_ = true;
    // The report shows a requested place: that request and the ones before it
    // are settled, whichever way the window manager answered those.
    auto match = std::find_if(requests_.begin(), requests_.end(), [&](const Request& r) {
        return !r.answered && Same(r.place, place);
    });
    bool answered = match != requests_.end();
    if (answered) {
        for (auto r = requests_.begin(); r != std::next(match); ++r) r->answered = true;
    } else if (answer) {
        // The window manager answered the oldest request somewhere else: it
        // refused or changed it.
        auto oldest = std::find_if(requests_.begin(), requests_.end(),
                                   [](const Request& r) { return !r.answered; });
        if (oldest != requests_.end()) {
            oldest->answered = true;
            answered = true;
        }
    }
    if (Unanswered()) return Verdict::Wait;
    if (answered) return Verdict::Follow;
    const bool repeat = std::any_of(requests_.begin(), requests_.end(),
                                    [&](const Request& r) { return Same(r.place, place); });
    return repeat ? Verdict::OwnRepeat : Verdict::WindowManagerMove;
}

bool PlaceRequests::Latest(POINT* place) const {
    for (auto r = requests_.rbegin(); r != requests_.rend(); ++r)
        if (!r->answered) {
            *place = r->place;
            return true;
        }
    if (shownKnown_) *place = shown_;
    return shownKnown_;
}

void PlaceRequests::ForgetOld(Clock::time_point now) {
    while (!requests_.empty() && now - requests_.front().when > kAnswerTime) requests_.pop_front();
}

bool PlaceRequests::Unanswered() const {
    return std::any_of(requests_.begin(), requests_.end(),
                       [](const Request& r) { return !r.answered; });
}

}  // namespace platform
