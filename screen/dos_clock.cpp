/*
 * A time of day is turned into a whole timer step, and the step into the one reading shown for its
 * length of about 55 ms. Going from time to step rounds down and from step to time rounds up, so
 * the two agree at the boundaries. It is all integer arithmetic without stored state, on times
 * within one day, as MicrosecondsSinceMidnight returns them.
 */
#include "screen/dos_clock.h"

namespace twofold {

namespace {

constexpr int64_t kTimerHz = 1193182;
constexpr int64_t kTimerDivisor = 65536;
constexpr int64_t kMicrosecondsPerSecond = 1000000;

// Microseconds since midnight at which a step begins, rounded up so that the clock
// already shows that step at the returned time.
int64_t TickStartMicroseconds(int64_t tick) {
  // Step 1 begins at 54925.4 and gives 54926; at 54925 the clock would still show step 0. A whole
  // day of steps brings the product to about 1.03e17, well within int64_t.
  const int64_t numerator = tick * kTimerDivisor * kMicrosecondsPerSecond;
  return (numerator + kTimerHz - 1) / kTimerHz;
}

void AppendTwoDigits(std::string& text, int value) {
  text.push_back(static_cast<char>('0' + value / 10 % 10));
  text.push_back(static_cast<char>('0' + value % 10));
}

}  // namespace

int64_t MicrosecondsSinceMidnight(int64_t timeOfDayAtZeroMicroseconds, int64_t nowMicroseconds) {
  const int64_t sum = (timeOfDayAtZeroMicroseconds + nowMicroseconds) % kMicrosecondsPerDay;
  // The remainder takes the sign of the sum, so a time just before midnight, such as -1, is moved
  // up into the day.
  return sum < 0 ? sum + kMicrosecondsPerDay : sum;
}

int64_t ClockTickAt(int64_t microsecondsSinceMidnight) {
  return microsecondsSinceMidnight * kTimerHz / (kTimerDivisor * kMicrosecondsPerSecond);
}

ClockReading ClockReadingAtTick(int64_t tick) {
  // Step 1 gives 5 hundredths, step 2 gives 10 and step 19 gives 104, shown as 1.04 seconds.
  const int64_t hundredthsSinceMidnight = tick * kTimerDivisor * 100 / kTimerHz;
  const int64_t secondsSinceMidnight = hundredthsSinceMidnight / 100;
  ClockReading reading;
  reading.hundredths = static_cast<int>(hundredthsSinceMidnight % 100);
  reading.seconds = static_cast<int>(secondsSinceMidnight % 60);
  reading.minutes = static_cast<int>(secondsSinceMidnight / 60 % 60);
  reading.hours = static_cast<int>(secondsSinceMidnight / 3600);
  return reading;
}

ClockReading ClockReadingAt(int64_t microsecondsSinceMidnight) {
  return ClockReadingAtTick(ClockTickAt(microsecondsSinceMidnight));
}

int64_t MicrosecondsToNextClockTick(int64_t microsecondsSinceMidnight) {
  int64_t nextStart = TickStartMicroseconds(ClockTickAt(microsecondsSinceMidnight) + 1);
  // The day is no whole number of steps, so midnight cuts the last one short.
  if (nextStart >= kMicrosecondsPerDay) nextStart = kMicrosecondsPerDay;
  return nextStart - microsecondsSinceMidnight;
}

int64_t FirstHundredthShowing(const ClockReading& reading) {
  constexpr int64_t kMicrosecondsPerHundredth = 10000;
  const int64_t seconds = (reading.hours * 60LL + reading.minutes) * 60 + reading.seconds;
  const int64_t shown = (seconds * 100 + reading.hundredths) * kMicrosecondsPerHundredth;
  // A step starts within the hundredth its reading names, so that hundredth or the next
  // one lies in the step.
  if (ClockReadingAt(shown) == reading) return shown;
  // Step 1 reads 0.05 but begins at 54926, so 50000 still shows step 0 and 60000 is returned.
  return shown + kMicrosecondsPerHundredth;
}

// Works from the time itself, not from the clock's steps, so it moves on with each hundredth.
std::string HundredthsText(int64_t microsecondsSinceMidnight) {
  const int64_t hundredths = microsecondsSinceMidnight / 10000;
  const int64_t seconds = hundredths / 100;
  std::string text;
  text.reserve(11);
  AppendTwoDigits(text, static_cast<int>(seconds / 3600));
  text.push_back(':');
  AppendTwoDigits(text, static_cast<int>(seconds / 60 % 60));
  text.push_back(':');
  AppendTwoDigits(text, static_cast<int>(seconds % 60));
  text.push_back('.');
  AppendTwoDigits(text, static_cast<int>(hundredths % 100));
  return text;
}

std::string ClockTextOf(const ClockReading& reading) {
  int hours = reading.hours;
  int minutes = reading.minutes;
  int seconds = reading.seconds;
  // The carry may run through all the fields: 10:59:59.62 becomes 11:00:00.
  if (reading.hundredths >= 50) ++seconds;
  if (seconds >= 60) {
    seconds -= 60;
    ++minutes;
  }
  if (minutes >= 60) {
    minutes -= 60;
    ++hours;
  }
  // A time of day past the last second of the day is the first of the next.
  if (hours >= 24) hours -= 24;
  std::string text;
  text.reserve(8);
  AppendTwoDigits(text, hours);
  text.push_back(':');
  AppendTwoDigits(text, minutes);
  text.push_back(':');
  AppendTwoDigits(text, seconds);
  return text;
}

}  // namespace twofold
