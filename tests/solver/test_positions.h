// Positions for the solver's tests: the end of a game laid out at random (few enough
// cards to search them whole), and real deals played on for a while.
#pragma once

#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "solver/position.h"
#include "solver/search_state.h"
#include "table/table_state.h"

namespace twofold::testing {

// Every card outside the foundations of a game whose suits stand at random heights,
// between fewest and most of them, laid into the columns (often in runs), the dealt
// pile and the stock; every column holds at most rows cards, and with fillColumns
// every column holds one at least (when there are cards enough).
solver::Position RandomEndgame(std::mt19937& random, int fewest, int most, int rows = 12,
                               bool fillColumns = false);

// A crowded end of a game: the suits at heights anywhere, between fewest and most
// cards outside the foundations, pileCards of them (and up to five more) on the dealt
// pile or still in the stock, the rest dealt round the columns so that none is empty.
// Some of these are lost, and then often for the reasons the dead-end tests see.
solver::Position RandomCrowdedEndgame(std::mt19937& random, int fewest, int most, int pileCards);

// The table as the search sees it, without the foundations' order: the columns sorted,
// the dealt pile from its first card, the stock's next entry.
struct TableContent {
  std::vector<std::vector<int>> columns;
  std::vector<int> dealt;
  int nextStock = 0;
  auto operator<=>(const TableContent&) const = default;
};
TableContent ContentOf(const TableState& table);
TableContent ContentOf(const solver::SearchState& state);

}  // namespace twofold::testing
