// One move of the game as the solver makes it: one card or one run from a column's end
// to a column or the foundations, or the dealt pile's top to either after some deals.
#pragma once

#include <cstdint>
#include <vector>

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

// The move as the game plays it, onto the end of a line: each deal a move of its own.
inline void AppendAsPlayed(Move move, std::vector<Move>& line) {
  for (int i = 0; i < move.deals; ++i) line.push_back({MoveKind::Deal, 0, 0, 1, 0, 0});
  move.deals = 0;
  line.push_back(move);
}

}  // namespace twofold::solver
