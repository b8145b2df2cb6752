#include "solver/dead_ends.h"

#include <array>

namespace twofold::solver {

namespace {

using CardCounts = std::array<uint8_t, kCardCodes + 1>;

// What can ever come within reach while the dealt pile's top waits: the stock, which
// comes out above it, and the tableau's runs, each once every run below it in its
// column is shown able to leave. Counting a card at hand whatever else it would take
// to get it only ever says yes too often, never no.
//
// A card can take another below it only while nothing lies below it: a card of the
// stock or the dealt pile (which goes to a column's end when it is played), or the last
// card of a run at hand. A card inside a run holds its suit's next lower card already,
// and only the other copy of that card could want it; that copy might as well go below
// the other copy of this card, which must be free for the first to move there.
class Reach {
 public:
  // atHand: the cards of the stock and the dealt pile within reach.
  Reach(const SearchState& state, const CardCounts& atHand);

  // A card that comes within reach once the dealt pile's card above it has gone.
  void Add(int card) {
    ++atHand_[card];
    ++freeBelow_[card];
  }

  // Grows what is at hand until nothing more comes free; true as soon as a column can
  // be emptied.
  bool GrowUntilAColumnEmpties();
  // A foundation of the card's suit can be built to the rank below it: the higher one
  // when it is below the card's rank, else the lower one.
  bool FoundationReachable(int card) const;
  // Every run of the column can leave it even where both copies of a card head runs
  // in it: with no column empty, the second copy leaves onto a foundation or onto the
  // other copy of the card above it, since the first still lies below the one it went
  // onto (it could leave that one only for a foundation, and then the second could
  // follow it there).
  bool BothCopiesCanLeave(int column) const;
  bool ParentAtHand(int card) const { return RankOf(card) != kRanks && freeBelow_[card + 1] > 0; }
  // The rows of the column that never come within reach (when no column can empty).
  int StandingRows(int column) const { return standing_[column]; }

 private:
  bool RunCanLeave(int topCard) const {
    return ParentAtHand(topCard) || FoundationReachable(topCard);
  }
  void TakeRun(int column, int bottom) {
    for (int row = bottom - state_.RunLengthAt(column, bottom) + 1; row <= bottom; ++row) {
      ++atHand_[state_.Card(column, row)];
    }
    ++freeBelow_[state_.Card(column, bottom)];
  }

  const SearchState& state_;
  CardCounts atHand_;
  CardCounts freeBelow_;                  // cards at hand that nothing lies below
  std::array<int, kColumns> standing_{};  // rows still standing; the run at the end is at hand
};

Reach::Reach(const SearchState& state, const CardCounts& atHand)
    : state_(state), atHand_(atHand), freeBelow_(atHand) {
  for (int column = 0; column < kColumns; ++column) {
    standing_[column] = state_.Height(column);
    if (standing_[column] > 0) TakeRun(column, standing_[column] - 1);
  }
}

bool Reach::FoundationReachable(int card) const {
  const int suit = SuitIndex(card);
  const int rank = RankOf(card);
  const int higher = state_.HigherFoundation(suit);
  const int from = higher < rank ? higher : state_.LowerFoundation(suit);
  for (int q = from + 1; q < rank; ++q) {
    if (atHand_[CardCode(suit, q)] == 0) return false;
  }
  return true;
}

bool Reach::BothCopiesCanLeave(int column) const {
  CardCounts tops{};
  for (int row = state_.Height(column) - 1; row >= 0; row -= state_.RunLengthAt(column, row)) {
    ++tops[state_.Card(column, row - state_.RunLengthAt(column, row) + 1)];
  }
  for (int card = 1; card < kCardCodes; ++card) {
    if (tops[card] < 2 || FoundationReachable(card)) continue;
    if (RankOf(card) == kRanks || freeBelow_[card + 1] < 2) return false;
  }
  return true;
}

bool Reach::GrowUntilAColumnEmpties() {
  std::array<int, kColumns>& standing = standing_;
  for (bool grew = true; grew;) {
    grew = false;
    for (int column = 0; column < kColumns; ++column) {
      while (standing[column] > 0) {
        const int bottom = standing[column] - 1;
        const int top = bottom - state_.RunLengthAt(column, bottom) + 1;
        if (!RunCanLeave(state_.Card(column, top))) break;
        standing[column] = top;
        if (top == 0) break;
        TakeRun(column, top - 1);
        grew = true;
      }
      if (standing[column] == 0 && BothCopiesCanLeave(column)) return true;
    }
  }
  return false;
}

CardCounts StockCards(const SearchState& state) {
  CardCounts cards{};
  for (int deals = 1; deals <= state.StockLeft(); ++deals) {
    ++cards[state.SequenceCard(state.TopAfterDeals(deals))];
  }
  return cards;
}

}  // namespace

bool SomeColumnStaysUnordered(const SearchState& state) {
  if (state.EmptyColumns() > 0) return false;
  CardCounts atHand = StockCards(state);
  for (int index = state.DealtTopIndex(); index >= 0; index = state.DealtIndexBelow(index)) {
    ++atHand[state.SequenceCard(index)];
  }
  Reach reach(state, atHand);
  if (reach.GrowUntilAColumnEmpties()) return false;
  for (int column = 0; column < kColumns; ++column) {
    const int standing = reach.StandingRows(column);
    if (standing > 0 && state.RunLengthAt(column, standing - 1) < standing) return true;
  }
  return false;
}

bool DealtPileIsStuck(const SearchState& state) {
  if (state.EmptyColumns() > 0) return false;
  const int topIndex = state.DealtTopIndex();
  if (topIndex < 0) return false;
  const CardCounts atHand = StockCards(state);
  // Each card of the pile from the top down, with the ones above it at hand: what
  // comes within reach only grows on the way down.
  Reach reach(state, atHand);
  for (int index = topIndex; index >= 0; index = state.DealtIndexBelow(index)) {
    if (reach.GrowUntilAColumnEmpties()) return false;
    const int card = state.SequenceCard(index);
    if (!reach.FoundationReachable(card) && !reach.ParentAtHand(card)) return true;
    reach.Add(card);
  }
  return false;
}

}  // namespace twofold::solver
