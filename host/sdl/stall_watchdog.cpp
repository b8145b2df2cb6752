#include "host/sdl/stall_watchdog.h"

#include <unistd.h>

#include <chrono>

namespace twofold {

StallWatchdog::StallWatchdog(double limitSeconds, std::string line)
    : line_(std::move(line) + "\n"), thread_([this, limitSeconds] {
        std::unique_lock lock(mutex_);
        if (changed_.wait_for(lock, std::chrono::duration<double>(limitSeconds),
                              [this] { return returned_; })) {
          return;
        }
        // The stalled call holds SDL's state: nothing but a plain write and an exit is
        // safe here. Only the start-up's reading has happened, so nothing is lost.
        [[maybe_unused]] const ssize_t written = ::write(2, line_.data(), line_.size());
        ::_exit(1);
      }) {}

StallWatchdog::~StallWatchdog() {
  {
    std::lock_guard lock(mutex_);
    returned_ = true;
  }
  changed_.notify_one();
  thread_.join();
}

}  // namespace twofold
