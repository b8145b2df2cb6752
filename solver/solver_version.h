// The version of the solver's search, written in every row of a study. It goes up with
// every change that can change a verdict, a line or what a bound settles, so that a
// later run knows which rows an older search left unknown.
#pragma once

namespace twofold::solver {

inline constexpr int kSolverVersion = 3;

}  // namespace twofold::solver
