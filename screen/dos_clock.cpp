#include "screen/dos_clock.h"

namespace twofold {

namespace {

constexpr int64_t kTimerHz = 1193182;
constexpr int64_t kTimerDivisor = 65536;
constexpr int64_t kMicrosecondsPerSecond = 1000000;

// Microseconds since midnight at which a step begins, rounded up so that the clock
// already shows that step at the returned time.
int64_t TickStartMicroseconds(int64_t tick) {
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
  return sum < 0 ? sum + kMicrosecondsPerDay : sum;
}

int64_t ClockTickAt(int64_t microsecondsSinceMidnight) {
  return microsecondsSinceMidnight * kTimerHz / (kTimerDivisor * kMicrosecondsPerSecond);
}

ClockReading ClockReadingAtTick(int64_t tick) {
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
  if (nextStart >= kMicrosecondsPerDay) nextStart = kMicrosecondsPerDay;
  return nextStart - microsecondsSinceMidnight;
}

std::string ClockTextOf(const ClockReading& reading) {
  int hours = reading.hours;
  int minutes = reading.minutes;
  int seconds = reading.seconds;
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
