// Starts a windowed program on an X server without a window manager and
// measures, as one line "start_ms rss_kib idle_ticks fork_ms shared_objects":
//   start_ms        from fork to the first frame painted into its first mapped window
//   rss_kib         its resident memory one second after that frame
//   idle_ticks      CPU clock ticks it used in the following IDLE_SECONDS seconds
//   fork_ms         the fork on the monotonic clock, which the program's own
//                   timeline of its start (SPINDO_STARTUP_TRACE) also uses
//   shared_objects  the shared objects it has mapped one second after that frame
// Usage: first_frame IDLE_SECONDS PROGRAM [ARGS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace {

// On Linux the steady clock is CLOCK_MONOTONIC.
using Clock = std::chrono::steady_clock;

[[noreturn]] void Die(const char* what) {
    std::fprintf(stderr, "first_frame: %s\n", what);
    std::exit(2);
}

long ResidentKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// The files with ".so" in their names among its mappings, each counted once,
// as /proc/PID/maps lists them.
long SharedObjects(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> objects;
    for (std::string line; std::getline(maps, line);) {
        const size_t path = line.find('/');
        if (path == std::string::npos) continue;
        if (line.find(".so", line.rfind('/')) != std::string::npos)
            objects.insert(line.substr(path));
    }
    return static_cast<long>(objects.size());
}

long CpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    // After the command name: state is field 3; utime and stime are fields 14 and 15.
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14) utime = std::stol(field);
        if (index == 15) stime = std::stol(field);
    }
    return utime + stime;
}

// Whether the window shows anything but the black of a never-painted window.
bool Painted(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return false;
    XImage* image =
        XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return false;
    bool painted = false;
    for (int y = 0; y < attributes.height && !painted; ++y)
        for (int x = 0; x < attributes.width && !painted; ++x)
            painted = (XGetPixel(image, x, y) & 0xFFFFFF) != 0;
    XDestroyImage(image);
    return painted;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) Die("usage: first_frame IDLE_SECONDS PROGRAM [ARGS...]");
    const int idleSeconds = std::atoi(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) Die("cannot open the display");
    XSetErrorHandler(IgnoreErrors);
    Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto started = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }

    Window window = 0;
    while (!window) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && event.xmap.event == root) window = event.xmap.window;
    }
    while (!Painted(display, window)) {
        if (Clock::now() - started > std::chrono::seconds(30)) Die("no frame within 30 s");
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const auto painted = Clock::now();

    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long rss = ResidentKib(pid);
    const long sharedObjects = SharedObjects(pid);
    const long ticksBefore = CpuTicks(pid);
    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
    const long idleTicks = CpuTicks(pid) - ticksBefore;

    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    std::printf("%.1f %ld %ld %.3f %ld\n",
                std::chrono::duration<double, std::milli>(painted - started).count(), rss,
                idleTicks,
                std::chrono::duration<double, std::milli>(started.time_since_epoch()).count(),
                sharedObjects);
    return 0;
}
