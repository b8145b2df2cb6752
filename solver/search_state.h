// The state the search walks: the table itself, as the game keeps it, and beside it what
// the search asks of it again and again — each column's height and runs, the foundations
// as two heights per suit, the deal sequence with the count of cards turned so far and
// the cards of it not yet played. A move is carried out on the table by the table's own
// code (table/move_execution.h), and taken back by putting back what it changed.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "solver/moves.h"
#include "solver/position.h"
#include "solver/rule_tables.h"
#include "solver/state_key.h"
#include "table/table_state.h"

namespace twofold::solver {

class SearchState {
 public:
  explicit SearchState(const Position& start);

  int Height(int column) const { return columns_[column].height; }
  // row counts from 0 at the top of the column.
  int Card(int column, int row) const { return table_.Board[Place(column, row)]; }
  // The column's last card; 0 for an empty column.
  int Bottom(int column) const {
    const Column& c = columns_[column];
    return c.height == 0 ? 0 : Card(column, c.height - 1);
  }
  // The cards at the column's end that form one run (0 for an empty column).
  int BottomRunLength(int column) const {
    const Column& c = columns_[column];
    return c.height == 0 ? 0 : c.runLength[c.height - 1];
  }
  int EmptyColumns() const { return emptyColumns_; }
  // The cards of the column's run that ends at this row.
  int RunLengthAt(int column, int row) const { return columns_[column].runLength[row]; }

  // The dealt pile's top: its place in the deal sequence, or -1 when the pile is empty.
  int DealtTopIndex() const {
    const uint64_t dealt = remaining_ & LowBits(dealtLimit_);
    return dealt == 0 ? -1 : 63 - std::countl_zero(dealt);
  }
  // The place of the dealt pile's card below the one at index, or -1.
  int DealtIndexBelow(int index) const {
    const uint64_t below = remaining_ & LowBits(index);
    return below == 0 ? -1 : 63 - std::countl_zero(below);
  }
  int DealtTop() const {
    const int index = DealtTopIndex();
    return index < 0 ? 0 : sequence_[index];
  }
  bool CanDeal() const { return dealtLimit_ < sequenceLength_; }
  int StockLeft() const { return sequenceLength_ - dealtLimit_; }
  // The cards no longer in the stock, the layout's first one included.
  int Dealt() const { return kStockSize - StockLeft(); }
  // The place in the deal sequence of the card that is the dealt pile's top after this
  // many more deals (0: the top now, -1 when there is none).
  int TopAfterDeals(int deals) const {
    return deals == 0 ? DealtTopIndex() : dealtLimit_ + deals - 1;
  }
  int SequenceCard(int index) const { return sequence_[index]; }

  // The foundations of a suit as two heights, the higher first: the number of its
  // ranks on them at least once, and twice.
  int HigherFoundation(int suit) const { return foundations_[suit][0]; }
  int LowerFoundation(int suit) const { return foundations_[suit][1]; }
  bool FitsFoundation(int card) const;
  int CardsOnFoundations() const { return cardsOnFoundations_; }

  // The win test: the stock and the dealt pile empty and every column one run.
  bool IsWon() const {
    return dealtLimit_ == sequenceLength_ && (remaining_ & LowBits(dealtLimit_)) == 0 &&
           winBreaks_ == 0;
  }

  void Apply(const Move& move);
  void Undo(const Move& move);

  StateKey Key() const;
  // The cards dealt and which of them still wait on the dealt pile, in one number.
  uint64_t PileKey() const { return (remaining_ & LowBits(dealtLimit_)) * 131 + dealtLimit_; }
  int DealtPileSize() const { return std::popcount(remaining_ & LowBits(dealtLimit_)); }
  // The position this state stands for.
  Position ToPosition() const;
  // The table as the game keeps it.
  const TablePosition& Table() const { return table_; }

 private:
  struct Column {
    std::array<uint8_t, kRows> runLength{};  // the run ending at each row
    uint8_t height = 0;
    uint8_t standing = 0;  // how many of the first cards equal the column's start
  };

  // The table's slot of a column's row, both counted from 0.
  static constexpr int Place(int column, int row) { return kColumns * row + column + 1; }

  static constexpr uint64_t LowBits(int count) {
    return count >= 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
  }
  // What the search keeps beside the table, brought up to date after the table changed:
  // a card put at a column's end, a column's last cards gone (given, since the table no
  // longer holds them there).
  void NoteAdded(int column, int card);
  void NoteRemoved(int column, const int* cards, int count);
  void NoteToFoundation(int card);
  void NoteFromFoundation(int card);
  // The foundation a card goes onto: one topped by the card below it, or an empty one
  // for an Ace.
  int FoundationFor(int card) const;
  // Moves made by the table's code: deals, and a column's last cards or the dealt pile's
  // top to a place (a tableau slot or a foundation).
  void Deal(int deals);
  void PlayFromColumn(int column, int count, int target);
  void PlayFromDealtPile(int target);
  // Taking a move back: what it changed, put back as it was.
  void UndoDeals(int deals);
  void PutBackOnDealtPile(int index);
  void TakeBackFromFoundation(int card);
  void MoveBack(int from, int to, int count);
  uint16_t ColumnName(int column) const;

  TablePosition table_;
  std::array<uint8_t, kStockSize + 1> dealtIndex_{};  // each dealt pile entry's place in
                                                      // the deal sequence
  std::array<Column, kColumns> columns_{};
  std::array<std::array<uint8_t, kRows>, kColumns> start_{};
  std::array<uint8_t, kColumns> startHeight_{};
  std::array<std::array<uint8_t, 2>, kSuits> foundations_{};
  std::array<uint8_t, 64> sequence_{};
  int sequenceLength_ = 0;
  int dealtLimit_ = 0;
  uint64_t remaining_ = 0;
  int emptyColumns_ = kColumns;
  int winBreaks_ = 0;
  int cardsOnFoundations_ = 0;
};

}  // namespace twofold::solver
