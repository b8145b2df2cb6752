// A move carried out on the table, as the game carries it out: the cards go one by one
// to their places, the dealt pile gives up its top when it was played, and a run that
// would pass the twelfth row stops where it is, for the game to take it back. Each card
// moved is kept in order, so that whoever shows the table can show the same steps.
#pragma once

#include <array>
#include <cstdint>

#include "table/move_checks.h"
#include "table/table_state.h"

namespace twofold {

struct CardStep {
  int card = 0;
  int from = 0;
  int to = 0;
};

// What the dealt pile did after its top was played.
enum class DealtPileAnswer : uint8_t {
  Untouched,   // the move did not come from the dealt pile
  NextCard,    // the card below is the new top
  Emptied,     // it gave up its last card (the game beeps)
  FoundEmpty,  // only empty entries lay below the top (a pile read from a file)
};

struct MoveSteps {
  // At most the twelve cards of a column: a run to a foundation, or a card and the
  // eleven below it that follow it.
  std::array<CardStep, kRowCount> cards{};
  int count = 0;
  bool tooLong = false;  // the rest of the run would pass row 12: moved only so far
  DealtPileAnswer dealtPile = DealtPileAnswer::Untouched;
};

// Carries out a move that passed its checks. A move left tooLong is half made; the game
// takes it back through its undo history.
MoveSteps ExecuteMovePlan(TablePosition& table, const MovePlan& plan);

// After the dealt pile's top card was played.
DealtPileAnswer TakeFromDealtPile(TablePosition& table);

// Turns the stock's next card onto the dealt pile; false, changing nothing, when the stock
// is empty.
bool DealFromStock(TablePosition& table);

}  // namespace twofold
