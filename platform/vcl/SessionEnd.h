#pragma once
// The desktop session ending while the program runs. Logging out ends it by
// SIGTERM (systemd's user session, most session managers), by SIGHUP (a closed
// terminal), through the session manager (XSMP), or by taking the X server
// away. In each case the program ends as its Close ends it, with what the
// panel holds saved; nobody is left to answer a box, so nothing waits for one.

#include <functional>
#include <memory>
#include <string>

namespace platform {

// Whether the program is ending with the session: what would wait for an
// answer must not.
bool SessionEnding();

// Ends the program with the session; cause names what ended it ("SIGTERM").
// The main form closes as its Close does, every report meanwhile written to
// standard error instead of a box, and the message loop ends whatever the
// close decided. Says so on standard error. Does nothing once the program ends.
void EndSession(const std::string& cause);

// What the program saves when the session manager asks it to save its state
// before logging out, while it goes on running; nullptr for nothing.
void SetSessionSave(std::function<void()> save);

// Runs that save, every report meanwhile written to standard error.
void SaveForSession();

struct SessionEndActions {
    std::function<void(const std::string& cause)> end;
    std::function<void()> save;
    // After end, when the X connection broke: in place of the toolkit's
    // exit(), whose static destructors would meet a toolkit half gone.
    std::function<void()> displayLost;
};

// Ends the process at once with status 1, as the toolkit does without a
// display, but without running static destructors: what the session's end
// saved is on disk, and nothing else can be done without the display.
[[noreturn]] void EndWithoutDisplay();

// While it lives: SIGTERM and SIGHUP call end from the event loop (the signal
// handler only writes to a pipe that the loop watches); the session manager's
// requests to save the state call save, and its order to end calls end; the
// toolkit's report that the X connection broke calls end (which works without
// the display) and then displayLost before the toolkit would end the program. Needs the application
// object; one at a time.
class SessionEndWatch {
public:
    explicit SessionEndWatch(SessionEndActions actions);
    ~SessionEndWatch();
    SessionEndWatch(const SessionEndWatch&) = delete;
    SessionEndWatch& operator=(const SessionEndWatch&) = delete;

private:
    struct Native;
    std::unique_ptr<Native> native_;
};

}  // namespace platform
