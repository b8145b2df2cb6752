// Ends the process with one line on standard error when a call that should take a
// moment has not returned in time. SDL_CreateWindow waits without a limit for the window
// manager to map the new window: under one that never does, the game would hang unseen.
//
// It is a real-time timer and its signal, not a thread: a second thread alive while
// SDL starts its video makes that start cost a third more (5 ms of CPU here, measured),
// the kernel having two threads' memory views to keep in step through every library SDL
// loads. One watchdog at a time.
#pragma once

#include <signal.h>

#include <string>

namespace twofold {

class StallWatchdog {
 public:
  // From now on, the process ends with `line` and status 1 unless this is destroyed
  // within limitSeconds.
  StallWatchdog(double limitSeconds, std::string line);
  ~StallWatchdog();
  StallWatchdog(const StallWatchdog&) = delete;
  StallWatchdog& operator=(const StallWatchdog&) = delete;

 private:
  std::string line_;
  struct sigaction previous_ {};
};

}  // namespace twofold
