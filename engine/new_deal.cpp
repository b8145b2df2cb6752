/*
 * Shuffles and lays out deals, either on the program's table with notes and drawing or as a bare
 * position from a given generator.
 */
#include "engine/new_deal.h"

#include "engine/program.h"
#include "render/card_drawing.h"
#include "screen/number_format.h"
#include "table/deal_layout.h"

namespace twofold {

void ShuffleDeck(Program& program) {
  BoardArray& board = program.table.Board;
  Machine& machine = program.machine;
  FreshDeck(board);
  for (int i = 1; i <= kDeckSize; ++i) {
    // Drawn even with the sound off: each card uses two fractions, note first, and skipping one
    // would change the deal.
    const int note = ShuffleNote(machine.RandomFraction());
    if (program.settings.soundOn == 1) machine.PlayMusic("L64N" + NumberText(note));
    ShufflePick(board, i, machine.RandomFraction());
  }
}

void OrderedDeck(TableState& table) {
  OrderedDeck(table.Board);
}

void LayOutDeal(Program& program) {
  TableState& table = program.table;
  for (int slot = 1; slot <= kTableauCards; ++slot)
    DrawCard(program.machine, program.sprites, slot, table.Board[slot], false);
  LayOutDeal(static_cast<GamePosition&>(table));
  DrawCard(program.machine, program.sprites, kDealtSlot, table.Board[kDealtSlot], false);
}

// The generator is a copy, so the caller's state does not advance and equal states give equal
// deals.
GamePosition ShuffledDeal(RandomGenerator generator) {
  GamePosition deal;
  ShuffleDeck(deal.Board, [&generator] { return NextRandomFraction(generator); });
  LayOutDeal(deal);
  return deal;
}

}  // namespace twofold
