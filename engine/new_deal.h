// A new deal on the screen: the two decks built in Board[1-104], shuffled by the
// machine's generator or in a fixed order, then laid out card by card
// (table/deal_layout.h).
#pragma once

#include "screen/random_generator.h"
#include "table/table_state.h"

namespace twofold {

struct Program;

// Two random numbers per position, drawn also with the sound off; a short note per
// card when it is on.
void ShuffleDeck(Program& program);
// Each deck from the King of spades down to the Ace of hearts.
void OrderedDeck(TableState& table);
// Draws Board[1-40], fills the stock from Board[41-104], turns its first card onto the
// dealt pile and empties the rest of the table.
void LayOutDeal(Program& program);

// The deal a shuffle from the generator's state lays out, as the game would lay it out
// with that state, without running the game.
GamePosition ShuffledDeal(RandomGenerator generator);

}  // namespace twofold
