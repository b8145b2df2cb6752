// The time-of-day clock of the machine, which steps about 18.2 times a second: the
// PC timer's 1193182 Hz divided by 65536.
#pragma once

#include <cstdint>
#include <string>

namespace twofold {

struct ClockReading {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int hundredths = 0;
  friend bool operator==(const ClockReading&, const ClockReading&) = default;
};

inline constexpr int64_t kMicrosecondsPerDay = 86400LL * 1000000;

// Local time of day from the host's monotonic clock and the time of day at its zero.
int64_t MicrosecondsSinceMidnight(int64_t timeOfDayAtZeroMicroseconds, int64_t nowMicroseconds);

// The clock step a time of day falls in, counted from midnight.
int64_t ClockTickAt(int64_t microsecondsSinceMidnight);

// What the clock shows during a step: the step's start, truncated to hundredths.
ClockReading ClockReadingAtTick(int64_t tick);
ClockReading ClockReadingAt(int64_t microsecondsSinceMidnight);

// How long until the clock shows its next step (midnight starts step 0 again).
int64_t MicrosecondsToNextClockTick(int64_t microsecondsSinceMidnight);

// The earliest whole hundredth of a second (as microseconds since midnight) at which
// the clock shows the reading: a game started then reads it at its first step.
int64_t FirstHundredthShowing(const ClockReading& reading);
// "HH:MM:SS.hh" of a time of day in microseconds since midnight, truncated to hundredths.
std::string HundredthsText(int64_t microsecondsSinceMidnight);

// "hh:mm:ss", rounded to the nearest second; 23:59:59.50 and later give "00:00:00".
std::string ClockTextOf(const ClockReading& reading);

}  // namespace twofold
