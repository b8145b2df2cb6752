// The 24-bit random generator and its seed from the time of day.
#pragma once

#include <cstdint>

#include "screen/dos_clock.h"

namespace twofold {

struct RandomGenerator {
  uint32_t state = 5 * 65536;  // 24 bits
};

// Steps the state and gives it as a fraction in [0, 1).
float NextRandomFraction(RandomGenerator& generator);
// Puts a value drawn from the seconds since midnight of the reading into bits 8-23.
void SeedRandomFrom(RandomGenerator& generator, const ClockReading& reading);

}  // namespace twofold
