// A plain exhaustive search for the tests: the game's moves straight on the engine's
// table (its pure rules, physical places, runs to a foundation whole, deals one by
// one), every state kept exactly as it is, nothing pruned. Only for small positions.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/table_state.h"

namespace twofold::testing {

enum class PlainVerdict { Winnable, NotWinnable, TooBig };

// TooBig when more than mostStates states are reachable.
PlainVerdict PlainSearch(const TableState& start, uint64_t mostStates);

}  // namespace twofold::testing
