#include "host/sdl/stall_watchdog.h"

#include <sys/time.h>
#include <unistd.h>

#include <cmath>

namespace twofold {

namespace {

// A signal handler takes no context: the line of the one watchdog armed is kept here.
const char* armedLine = nullptr;
size_t armedLength = 0;

void OnStall(int) {
  // The stalled call holds SDL's state: nothing but a plain write and an exit is safe
  // here. Only the start-up's reading has happened, so nothing is lost.
  [[maybe_unused]] const ssize_t written = ::write(2, armedLine, armedLength);
  ::_exit(1);
}

itimerval Timer(double seconds) {
  itimerval timer{};
  const double whole = std::floor(seconds);
  timer.it_value.tv_sec = static_cast<time_t>(whole);
  timer.it_value.tv_usec = static_cast<suseconds_t>((seconds - whole) * 1e6);
  return timer;
}

}  // namespace

StallWatchdog::StallWatchdog(double limitSeconds, std::string line)
    : line_(std::move(line) + "\n") {
  armedLine = line_.data();
  armedLength = line_.size();
  struct sigaction action {};
  action.sa_handler = OnStall;
  sigemptyset(&action.sa_mask);
  sigaction(SIGALRM, &action, &previous_);
  const itimerval timer = Timer(limitSeconds);
  setitimer(ITIMER_REAL, &timer, nullptr);
}

StallWatchdog::~StallWatchdog() {
  const itimerval disarmed{};
  setitimer(ITIMER_REAL, &disarmed, nullptr);
  sigaction(SIGALRM, &previous_, nullptr);
  armedLine = nullptr;
  armedLength = 0;
}

}  // namespace twofold
