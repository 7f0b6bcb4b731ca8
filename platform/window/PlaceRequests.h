#pragma once
// The places that the layer asked the window system to move a top-level
// window to, and what each report of the window's shown place means. The
// window manager answers every request, also one that it refused or changed,
// in order; a report that answers no request is a move of its own.

#include <chrono>
#include <deque>

#include "platform/win32/WinUser.h"

namespace platform {

class PlaceRequests {
public:
    using Clock = std::chrono::steady_clock;

    // What a report of the shown place asks of the window's record.
    enum class Verdict {
        Wait,               // requests are still unanswered: later answers settle it
        Follow,             // the last request is answered: the record follows the place
        OwnRepeat,          // a late repeat of a place the layer asked for: nothing
        WindowManagerMove,  // a move of the window manager's own
    };

    void Requested(POINT place, Clock::time_point now);
    // A report that the window is shown at place. An answer is the window
    // manager's reply to the oldest unanswered request; other reports answer
    // a request only where they show its place.
    Verdict Shown(POINT place, bool answer, Clock::time_point now);
    // The place the window is headed for: the latest unanswered request, else
    // the last shown place; false when neither is known.
    bool Latest(POINT* place) const;

private:
    struct Request {
        POINT place;
        Clock::time_point when;
        bool answered = false;
    };
    void ForgetOld(Clock::time_point now);
    bool Unanswered() const;

    std::deque<Request> requests_;
    bool shownKnown_ = false;
    POINT shown_{};
};

}  // namespace platform
