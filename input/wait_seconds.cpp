#include "input/wait_seconds.h"

#include "screen/machine.h"

namespace twofold {

float TimeOfDaySeconds(const ClockReading& reading) {
  float seconds = static_cast<float>(reading.hundredths) / 100.0f;
  seconds += static_cast<float>(reading.seconds);
  seconds += static_cast<float>(60 * reading.minutes);
  seconds += 3600.0f * static_cast<float>(reading.hours);
  return seconds;
}

void WaitSeconds(Machine& machine, float durationSeconds) {
  const float start = TimeOfDaySeconds(machine.ReadClock());
  float elapsed = 0.0f;
  while (durationSeconds > elapsed && durationSeconds != 0.0f) {
    // The clock only changes at its steps, so the wait sleeps until the next one.
    machine.IdleUntilNextClockStep();
    const float now = TimeOfDaySeconds(machine.ReadClock());
    elapsed = now < start ? 86400.0f - start + now : now - start;
  }
}

}  // namespace twofold
