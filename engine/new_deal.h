// A new deal: the two decks built in Board[1-104], shuffled or in a fixed order, then
// laid out as four tableau rows, the stock and the first dealt card.
#pragma once

namespace twofold {

struct Program;
struct TableState;

// Two random numbers per position, drawn also with the sound off; a short note per
// card when it is on.
void ShuffleDeck(Program& program);
// Each deck from the King of spades down to the Ace of hearts.
void OrderedDeck(TableState& table);
// Draws Board[1-40], fills the stock from Board[41-104], turns its first card onto the
// dealt pile and empties the rest of the table.
void LayOutDeal(Program& program);

}  // namespace twofold
