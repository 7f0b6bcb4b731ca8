#pragma once
// The digital players (spindo-cdplayer) that a test's plays started: found
// through their life locks in the test's private runtime folder, so that a
// test can watch them and end every one of them before it finishes.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <vector>

namespace testing_support {

// The process ids of the players running for the test's drives.
std::vector<pid_t> RunningPlayers();

// Whether the process exists and has not ended (a zombie has ended).
bool IsRunning(pid_t pid);

// Kills every running player and waits until each is gone.
void KillPlayers();

// Checks the condition until it holds or the time is up; returns its last value.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace testing_support
