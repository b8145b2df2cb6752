// One position: its verdict and figures on standard output, the winning line as a
// replay script when asked for, and the exit status.
#pragma once

#include "tools/solve/solve_options.h"

namespace twofold::solve {

inline constexpr int kStatusWinnable = 0;
inline constexpr int kStatusNotWinnable = 1;
inline constexpr int kStatusBadInput = 2;
inline constexpr int kStatusUnknown = 3;

int SolveOnePosition(const SolveOptions& options);

// "12:34:56.78" for a time of day in microseconds.
std::string TimeOfDayName(int64_t microseconds);

}  // namespace twofold::solve
