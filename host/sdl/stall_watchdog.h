// Ends the process with one line on standard error when a call that should take a
// moment has not returned in time. SDL_CreateWindow waits without a limit for the window
// manager to map the new window: under one that never does, the game would hang unseen.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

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
  std::mutex mutex_;
  std::condition_variable changed_;
  bool returned_ = false;
  std::string line_;
  std::thread thread_;  // last: it starts once everything above is set
};

}  // namespace twofold
