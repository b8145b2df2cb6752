#include "solver/move_order.h"

namespace twofold::solver {

namespace {

// The run leaves its column empty, or uncovers a card it did not lie on in order.
bool Uncovers(const SearchState& state, const Move& move) {
  const int height = state.Height(move.from);
  if (move.count == height) return true;
  const int above = state.Card(move.from, height - move.count - 1);
  const int top = state.Card(move.from, height - move.count);
  return !Rules().runLink[above][top];
}

}  // namespace

int MovePriority(const SearchState& state, const Move& move) {
  switch (move.kind) {
    case MoveKind::ColumnToFoundation:
      return 100;
    case MoveKind::DealtToFoundation:
      return 95 - move.deals;
    case MoveKind::DealtToColumn:
      return (state.Height(move.to) == 0 ? 20 : 80) - move.deals;
    case MoveKind::ColumnToColumn: {
      const bool intoEmpty = state.Height(move.to) == 0;
      if (Uncovers(state, move)) return intoEmpty ? 40 : 70;
      return intoEmpty ? 5 : 10;
    }
    case MoveKind::Deal:
      return 1;
  }
  return 0;
}

}  // namespace twofold::solver
