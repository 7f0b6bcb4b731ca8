#pragma once
// An opt-in timeline of the start, for the benchmark: with SPINDO_STARTUP_TRACE
// set in the environment, each step prints "spindo-startup STEP MS" to stderr,
// MS being the monotonic clock in milliseconds, the clock a parent process can
// read too. The timeline ends at the first frame. Unset, a step costs the test
// of one flag.

namespace platform {

// Notes that the start reached the named step.
void StartupStep(const char* step);
// Notes the first frame painted and ends the timeline.
void StartupFramePainted();

}  // namespace platform
