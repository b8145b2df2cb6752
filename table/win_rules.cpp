/*
 * Tests the board for a win and plays finishing cards to the foundations, one per call. The win
 * test ignores the foundations, so a game is won while its runs still lie on the tableau. The
 * finish step changes the board directly, and taking a card uncovers the one above it for a later
 * call.
 */
#include "table/win_rules.h"

#include "table/card_label.h"
#include "table/column_heights.h"

namespace twofold {

namespace {

bool ColumnIsOneRun(const BoardArray& board, int column) {
  for (int row = 1;; ++row) {
    const int slot = TableauSlot(row, column);
    // The first gap or row 12 ends the scan, so an empty column counts as a run.
    if (!HasSlotBelow(slot) || board[slot] == 0 || board[SlotBelow(slot)] == 0) return true;
    const int upper = board[slot];
    const int lower = board[SlotBelow(slot)];
    // An Ace of code 14 above a King of code 13 passes the difference test, hence the second
    // condition.
    if (lower + 1 != upper || upper % 13 == 1) return false;
  }
}

bool IsUncovered(const BoardArray& board, int slot) {
  return board[slot] != 0 && (!HasSlotBelow(slot) || board[SlotBelow(slot)] == 0);
}

bool FitsFoundation(int card, int top) {
  if (top != 0 && top % 13 == 0) return false;  // a complete pile
  const int rank = card % 13;
  if (rank == 1) return top == 0;
  if (top == 0) return false;
  CardLabelState cardLabel;
  CardLabel(card, cardLabel);
  CardLabelState topLabel;
  CardLabel(top, topLabel);
  if (cardLabel.SuitGlyph != topLabel.SuitGlyph) return false;
  // A King has rank 0 here, and the general test below would look for a remainder of -1.
  if (rank == 0) return top % 13 == 12;
  return top % 13 == rank - 1;
}

}  // namespace

bool IsWon(const GamePosition& table) {
  if (table.DealtPile[table.DealtTopIndex] != 0 || table.NextStockIndex <= kStockSize) {
    return false;
  }
  for (int column = 1; column <= kColumnCount; ++column) {
    if (!ColumnIsOneRun(table.Board, column)) return false;
  }
  return true;
}

int TableauSum(const BoardArray& board) {
  int sum = 0;
  for (int slot = 1; slot <= kLastTableauSlot; ++slot) sum += board[slot];
  return sum;
}

std::optional<FinishStep> PlayOneFinishCard(BoardArray& board) {
  for (int slot = 1; slot <= kLastTableauSlot; ++slot) {
    if (!IsUncovered(board, slot)) continue;
    const int card = board[slot];
    for (int f = kFirstFoundation; f <= kLastFoundation; ++f) {
      if (!FitsFoundation(card, board[f])) continue;
      board[slot] = 0;
      board[f] = card;
      return FinishStep{card, slot, f};
    }
  }
  return {};
}

}  // namespace twofold
