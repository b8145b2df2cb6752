// The real clocks for the record of games: the local date and time, and a monotonic
// clock for how long a game took.
#pragma once

#include "stats/game_recorder.h"

namespace twofold {

class SystemStatsClock final : public StatsClock {
 public:
  std::string LocalTimeText() override;
  int64_t MonotonicMicroseconds() override;
};

}  // namespace twofold
