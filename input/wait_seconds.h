// The one delay of the program, measured on the stepped time-of-day clock.
#pragma once

#include "screen/dos_clock.h"

namespace twofold {

class Machine;

// Returns once the clock shows that at least the duration has passed (at once for 0
// or less). The clock steps about 18.2 times a second, so short waits last a step.
void WaitSeconds(Machine& machine, float durationSeconds);

// Seconds since midnight of a reading, in single precision, summed as the delay does.
float TimeOfDaySeconds(const ClockReading& reading);

}  // namespace twofold
