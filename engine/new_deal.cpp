/*
 * Builds 104 cards in the first 104 board places, then spreads them over the table. LayOutDeal
 * needs a full deck there: it leaves the first 40 in place, copies the rest to the stock and then
 * clears their places.
 */
#include "engine/new_deal.h"

#include "engine/program.h"
#include "render/card_drawing.h"
#include "screen/number_format.h"

namespace twofold {

namespace {

constexpr int kDeckSize = 104;
constexpr int kTableauCards = 40;

int FreshDeckCard(int position) {
  return position <= 52 ? position : position - 52;
}

}  // namespace

void ShuffleDeck(Program& program) {
  BoardArray& board = program.table.Board;
  Machine& machine = program.machine;
  for (int i = 1; i <= kDeckSize; ++i) board[i] = FreshDeckCard(i);
  for (int i = 1; i <= kDeckSize; ++i) {
    // Drawn even in silence, so the sound setting does not change which deal a seed gives.
    const int note = FloorToInt(machine.RandomFraction() * 84) + 1;
    if (program.settings.soundOn == 1) machine.PlayMusic("L64N" + NumberText(note));
    // Picks among the cards not yet placed: at i = 103 the factor is 2, so j is 103 or 104. The
    // cards before the picked one shift up by one and keep their order.
    const int j = FloorToInt(machine.RandomFraction() * (105 - i)) + i;
    const int picked = board[j];
    for (int k = j; k >= i + 1; --k) board[k] = board[k - 1];
    board[i] = picked;
  }
}

void OrderedDeck(TableState& table) {
  // Card 1 goes to place 104, and i = 104 puts card 52 in place 1.
  for (int i = 1; i <= kDeckSize; ++i) table.Board[105 - i] = FreshDeckCard(i);
}

void LayOutDeal(Program& program) {
  TableState& table = program.table;
  for (int slot = 1; slot <= kTableauCards; ++slot)
    DrawCard(program.machine, program.sprites, slot, table.Board[slot], false);
  // Must come before the clearing loop at the end, which wipes places 41 to 104.
  for (int i = 1; i <= kStockSize; ++i) table.StockPile[i] = table.Board[kTableauCards + i];
  const int first = table.StockPile[1];
  // The dealt pile of the game before must not linger above the new top.
  table.DealtPile.fill(0);
  table.DealtPile[1] = first;
  table.Board[kDealtSlot] = first;
  DrawCard(program.machine, program.sprites, kDealtSlot, first, false);
  table.NextStockIndex = 2;
  table.DealtTopIndex = 1;
  for (int slot = kTableauCards + 1; slot <= kLastFoundation; ++slot) table.Board[slot] = 0;
}

}  // namespace twofold
