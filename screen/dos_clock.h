// The time-of-day clock of the machine, which steps about 18.2 times a second.
#pragma once

#include <cstdint>

namespace twofold {

struct ClockReading {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int hundredths = 0;
};

}  // namespace twofold
