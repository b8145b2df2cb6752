// A plain exhaustive search for the tests: the game's moves straight on the engine's
// table (its pure rules, physical places, runs to a foundation whole, deals one by
// one), every state kept exactly as it is, nothing pruned. Only for small positions.
#pragma once

#include <cstdint>
#include <optional>

#include "table/table_state.h"

namespace twofold::testing {

enum class PlainVerdict { Winnable, NotWinnable, TooBig };

enum class Runs { Moved, OneCardAtATime };

// TooBig when more than mostStates states are reachable. With OneCardAtATime only the
// last card of a column ever moves (a rule the game does not have; for comparison).
PlainVerdict PlainSearch(const TableState& start, uint64_t mostStates, Runs runs = Runs::Moved);

}  // namespace twofold::testing
