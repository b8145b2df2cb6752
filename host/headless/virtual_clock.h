// The clock of every host without real time (the headless host, and the tests, fuzz
// targets and benchmarks built on it): microseconds that move only when the program
// polls or waits, the time of day at their zero, and the speaker's queue on them.
#pragma once

#include <algorithm>
#include <cstdint>

namespace twofold {

inline constexpr int64_t kNoonMicroseconds = 12LL * 3600 * 1000000;

struct VirtualClock {
  static constexpr int64_t kRefreshIntervalMicroseconds = 16667;

  int64_t now = 0;
  int64_t timeOfDayAtZero = kNoonMicroseconds;
  // Each poll moves the clock on by this step, so that a loop that polls without ever
  // waiting still sees time pass.
  int64_t pollStepMicroseconds = 100;
  int64_t speakerIdleAt = 0;

  void Poll() { now += pollStepMicroseconds; }
  // A wait ends at the moment given, or at once when that has passed.
  void WaitUntil(int64_t moment) { now = std::max(now, moment); }
  // A tone sounds after everything queued before it.
  void QueueTone(int64_t durationMicroseconds) {
    if (durationMicroseconds <= 0) return;
    speakerIdleAt = std::max(speakerIdleAt, now) + durationMicroseconds;
  }
  int64_t SpeakerIdleAt() const { return std::max(speakerIdleAt, now); }
};

}  // namespace twofold
