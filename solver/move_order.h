// The order in which the search tries the moves of a state: the ones most likely to
// lead to a win first. The order only changes how soon a win is found, never a verdict.
#pragma once

#include <cstdint>

#include "solver/moves.h"
#include "solver/search_state.h"

namespace twofold::solver {

// Higher first.
int MovePriority(const SearchState& state, const Move& move);

}  // namespace twofold::solver
