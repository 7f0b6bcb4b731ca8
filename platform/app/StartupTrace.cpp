#include "platform/app/StartupTrace.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

bool tracing = std::getenv("SPINDO_STARTUP_TRACE") != nullptr;

void Print(const char* step) {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "spindo-startup %s %.3f\n", step,
                 static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6);
}

// Static initialisation runs once the dynamic linker has loaded and bound
// every library, just before the program's entry.
const bool loaded = (tracing && (Print("libraries-loaded"), true));

}  // namespace

void StartupStep(const char* step) {
    if (tracing) Print(step);
}

void StartupFramePainted() {
    if (!tracing) return;
    Print("first-paint");
    tracing = false;
}

}  // namespace platform
