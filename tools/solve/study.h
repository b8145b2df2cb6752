// The study: many deals drawn as the game draws them (the time of day a new game
// starts at, uniform over the day), each solved within the bounds on threads of their
// own, one CSV row a deal, and the winnability with its interval at the end.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/solve/solve_options.h"

namespace twofold::solve {

// The start times of a study's deals, in microseconds since midnight on whole
// hundredths of a second, the same for the same seed.
std::vector<int64_t> StudyStartTimes(int deals, uint64_t seed);

int RunStudy(const SolveOptions& options);

}  // namespace twofold::solve
