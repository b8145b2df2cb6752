/*
 * Lists the moves a search should branch on from one state, and separately picks a foundation move
 * that can be made without branching. GenerateMoves looks up the first empty column once and
 * passes it to its helpers, which append to the caller's vector: columns to foundations, then the
 * dealt pile, then runs between columns. Both entry points share one safety test, and the state is
 * only read.
 */
#include "solver/move_generator.h"

namespace twofold::solver {

namespace {

// Gives -1 when no column is empty; no column index equals that, so the comparisons with
// firstEmpty need no separate case.
int FirstEmptyColumn(const SearchState& state) {
  for (int column = 0; column < kColumns; ++column) {
    if (state.Height(column) == 0) return column;
  }
  return -1;
}

void FoundationMoves(const SearchState& state, std::vector<Move>& out) {
  for (int column = 0; column < kColumns; ++column) {
    const int card = state.Bottom(column);
    if (card != 0 && state.FitsFoundation(card)) {
      out.push_back({MoveKind::ColumnToFoundation, static_cast<uint8_t>(column), 0, 1,
                     static_cast<uint8_t>(card)});
    }
  }
}

// The dealt pile's top after some deals (none included), to a foundation or a column.
void DealtMoves(const SearchState& state, int deals, int firstEmpty, std::vector<Move>& out) {
  const int index = state.TopAfterDeals(deals);
  if (index < 0) return;
  const RuleTables& rules = Rules();
  const int card = state.SequenceCard(index);
  const auto from = static_cast<uint8_t>(index);
  const auto dealt = static_cast<uint8_t>(deals);
  if (state.FitsFoundation(card))
    out.push_back({MoveKind::DealtToFoundation, from, 0, 1, 0, dealt});
  for (int column = 0; column < kColumns; ++column) {
    const int height = state.Height(column);
    // An empty column is judged only by being the first one, whatever the card. An occupied one
    // needs a free row as well as a fitting last card.
    const bool fits = height == 0 ? column == firstEmpty
                                  : height < kRows && rules.goesBelow[card][state.Bottom(column)];
    if (fits)
      out.push_back({MoveKind::DealtToColumn, from, static_cast<uint8_t>(column), 1, 0, dealt});
  }
}

// Runs of every length from the column's end, to every column that takes their top.
void ColumnMoves(const SearchState& state, int source, int firstEmpty, std::vector<Move>& out) {
  const RuleTables& rules = Rules();
  const int height = state.Height(source);
  const int empty = state.EmptyColumns();
  for (int count = 1; count <= state.BottomRunLength(source); ++count) {
    // Rows count from 0 here: in a column of 7 cards a run of 3 starts at row 4, and depth is the
    // 2 cards below its top.
    const int top = state.Card(source, height - count);
    const int depth = count - 1;
    for (int target = 0; target < kColumns; ++target) {
      if (target == source) continue;
      const int targetHeight = state.Height(target);
      bool legal = false;
      if (targetHeight == 0) {
        // Depth 0 bypasses enoughSpaces because that table is filled from depth 1 on; its entries
        // for 0 stay false and would forbid moving a single card.
        legal = target == firstEmpty && count < height &&
                (depth == 0 || rules.enoughSpaces[depth][empty][1]);
      } else {
        legal = targetHeight + count <= kRows && rules.goesBelow[top][state.Bottom(target)] &&
                (depth == 0 || rules.enoughSpaces[depth][empty][0]);
      }
      if (legal) {
        out.push_back({MoveKind::ColumnToColumn, static_cast<uint8_t>(source),
                       static_cast<uint8_t>(target), static_cast<uint8_t>(count), 0});
      }
    }
  }
}

bool IsSafeForFoundation(const SearchState& state, int card) {
  const int rank = RankOf(card);
  const int higher = state.HigherFoundation(SuitIndex(card));
  const int lower = state.LowerFoundation(SuitIndex(card));
  // With the suit's foundations at 6 and 7, a 7 is judged here and an 8 passes the test below. At
  // 5 and 7 the 8 is held back.
  if (rank == lower + 1) return state.FitsFoundation(card);
  return rank == higher + 1 && lower + 1 == higher;
}

}  // namespace

void GenerateMoves(const SearchState& state, std::vector<Move>& out) {
  const int firstEmpty = FirstEmptyColumn(state);
  FoundationMoves(state, out);
  DealtMoves(state, 0, firstEmpty, out);
  // A dealt card that is safe to play is played as soon as it is dealt (see
  // SafeFoundationMove), so no deal goes past it.
  for (int deals = 1; deals <= state.StockLeft(); ++deals) {
    const int card = state.SequenceCard(state.TopAfterDeals(deals));
    if (IsSafeForFoundation(state, card)) {
      // This card gets no column moves, while the moves already appended for fewer deals stay in
      // the list.
      out.push_back({MoveKind::DealtToFoundation, static_cast<uint8_t>(state.TopAfterDeals(deals)),
                     0, 1, 0, static_cast<uint8_t>(deals)});
      break;
    }
    DealtMoves(state, deals, firstEmpty, out);
  }
  for (int source = 0; source < kColumns; ++source) {
    if (state.Height(source) > 0) ColumnMoves(state, source, firstEmpty, out);
  }
}

// Gives one move at a time, columns first. Playing it can make another card safe, so a caller
// repeats until nothing comes back.
std::optional<Move> SafeFoundationMove(const SearchState& state) {
  for (int column = 0; column < kColumns; ++column) {
    const int card = state.Bottom(column);
    if (card != 0 && IsSafeForFoundation(state, card)) {
      return Move{MoveKind::ColumnToFoundation,
                  static_cast<uint8_t>(column),
                  0,
                  1,
                  static_cast<uint8_t>(card),
                  0};
    }
  }
  const int dealt = state.DealtTopIndex();
  if (dealt >= 0 && IsSafeForFoundation(state, state.DealtTop())) {
    return Move{MoveKind::DealtToFoundation, static_cast<uint8_t>(dealt), 0, 1, 0, 0};
  }
  return {};
}

}  // namespace twofold::solver
