// One move of the game as the solver makes it: one card or one run from a column's end
// to a column or the foundations, or the dealt pile's top to either after some deals.
#pragma once

#include <cstdint>

namespace twofold::solver {

enum class MoveKind : uint8_t {
  Deal,
  DealtToFoundation,
  DealtToColumn,
  ColumnToFoundation,
  ColumnToColumn,
};

struct Move {
  MoveKind kind = MoveKind::Deal;
  uint8_t from = 0;   // the source column, or the dealt card's place in the deal sequence
  uint8_t to = 0;     // the target column
  uint8_t count = 1;  // cards moved together (ColumnToColumn)
  uint8_t card = 0;   // the card a column gave to a foundation, to take it back
  uint8_t deals = 0;  // Dealt*: cards dealt first, the last of them the one played
  friend bool operator==(const Move&, const Move&) = default;
};

}  // namespace twofold::solver
