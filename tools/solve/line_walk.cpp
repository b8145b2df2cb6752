/*
 * Keeps a table of columns, ordered area tops and dealt pile, and plays a line's moves on it one
 * after another. Play takes the cards off their source, notes what they were and where they lay,
 * and puts them on their target, so each result depends on all the moves played before it. In each
 * pile the last element is the card free to move.
 */
#include "tools/solve/line_walk.h"

#include <algorithm>

#include "solver/rule_tables.h"

namespace twofold::solve {

using solver::MoveKind;

LineWalk::LineWalk(const solver::Position& start)
    : columns_(start.columns),
      orderedTops_(start.foundationTops),
      dealSequence_(start.dealSequence),
      dealt_(static_cast<size_t>(start.dealtCount)) {
  // The cards dealt so far are the front of the sequence, so the latest one ends up as the pile's
  // top.
  dealtPile_.assign(dealSequence_.begin(), dealSequence_.begin() + start.dealtCount);
}

// Called once the moved cards are off the table. The source itself is left out, so a card just
// uncovered there does not count as a twin.
bool LineWalk::InReachElsewhere(int card, int column) const {
  for (int c = 0; c < solver::kColumns; ++c) {
    if (c != column && !columns_[c].empty() && columns_[c].back() == card) return true;
  }
  return column != kFromTheDealtPile && !dealtPile_.empty() && dealtPile_.back() == card;
}

WalkedMove LineWalk::Play(const solver::Move& move) {
  WalkedMove walked;
  walked.kind = move.kind;
  if (move.kind == MoveKind::Deal) {
    if (dealt_ < dealSequence_.size()) dealtPile_.push_back(dealSequence_[dealt_++]);
    walked.cardsLeftToDeal = static_cast<int>(dealSequence_.size() - dealt_);
    return walked;
  }
  const bool fromDealt =
      move.kind == MoveKind::DealtToFoundation || move.kind == MoveKind::DealtToColumn;
  std::vector<uint8_t> moved;
  if (fromDealt) {
    // The line names the card by its place in the deal; it is the pile's top.
    moved.push_back(move.from < dealSequence_.size() ? dealSequence_[move.from] : 0);
    if (!dealtPile_.empty()) dealtPile_.pop_back();
  } else {
    walked.fromColumn = move.from;
    auto& source = columns_[move.from];
    // Only a move between columns can take a run; the count is held to what the column has.
    const size_t count =
        std::min<size_t>(move.kind == MoveKind::ColumnToColumn ? move.count : 1, source.size());
    const auto first = source.end() - static_cast<std::ptrdiff_t>(count);
    // Rows count from 1: taking 3 cards from a column of 7 leaves first at index 4, which is row
    // 5.
    walked.fromRow = static_cast<int>(first - source.begin()) + 1;
    moved.assign(first, source.end());
    source.erase(first, source.end());
  }
  if (moved.empty()) return walked;  // not a move of this table: nothing to name
  walked.card = moved.front();
  walked.count = static_cast<int>(moved.size());
  walked.twinInReach = InReachElsewhere(walked.card, walked.fromColumn);
  if (move.kind == MoveKind::DealtToFoundation || move.kind == MoveKind::ColumnToFoundation) {
    // The first place whose top accepts the card is chosen, so equal places are filled from the
    // left.
    for (int place = 0; place < kOrderedPlaces; ++place) {
      if (solver::Rules().foundationTakes[walked.card][orderedTops_[place]]) {
        walked.orderedPlace = place;
        break;
      }
    }
    orderedTops_[walked.orderedPlace] = static_cast<uint8_t>(walked.card);
    return walked;
  }
  walked.toColumn = move.to;
  auto& target = columns_[move.to];
  // Read before the insert, while the target's last card is still the one being covered.
  walked.ontoCard = target.empty() ? 0 : target.back();
  target.insert(target.end(), moved.begin(), moved.end());
  return walked;
}

}  // namespace twofold::solve
