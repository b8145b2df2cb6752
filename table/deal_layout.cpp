#include "table/deal_layout.h"

#include <cmath>

namespace twofold {

namespace {

int FreshDeckCard(int position) {
  return position <= 52 ? position : position - 52;
}

// The draw is a single-precision fraction, multiplied in single precision as the game
// always has, then dropped to the whole number below.
int FloorOfProduct(float fraction, int range) {
  return static_cast<int>(std::floor(fraction * static_cast<float>(range)));
}

}  // namespace

void FreshDeck(BoardArray& board) {
  for (int i = 1; i <= kDeckSize; ++i) board[i] = FreshDeckCard(i);
}

int ShuffleNote(float fraction) {
  return FloorOfProduct(fraction, 84) + 1;
}

void ShufflePick(BoardArray& board, int position, float fraction) {
  const int j = FloorOfProduct(fraction, kDeckSize + 1 - position) + position;
  const int picked = board[j];
  for (int k = j; k >= position + 1; --k) board[k] = board[k - 1];
  board[position] = picked;
}

void OrderedDeck(BoardArray& board) {
  for (int i = 1; i <= kDeckSize; ++i) board[kDeckSize + 1 - i] = FreshDeckCard(i);
}

void LayOutDeal(GamePosition& table) {
  for (int i = 1; i <= kStockSize; ++i) table.StockPile[i] = table.Board[kTableauCards + i];
  const int first = table.StockPile[1];
  // The dealt pile of the game before must not linger above the new top.
  table.DealtPile.fill(0);
  table.DealtPile[1] = first;
  table.Board[kDealtSlot] = first;
  table.NextStockIndex = 2;
  table.DealtTopIndex = 1;
  for (int slot = kTableauCards + 1; slot <= kLastFoundation; ++slot) table.Board[slot] = 0;
}

}  // namespace twofold
