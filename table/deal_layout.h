// A new deal: the two decks built in Board[1-104], shuffled by the generator's draws or
// in a fixed order, then laid out as four tableau rows, the stock and the first dealt
// card. Given the same draws, a deal comes out as the game lays it out.
#pragma once

#include "table/table_state.h"

namespace twofold {

inline constexpr int kDeckSize = 104;
inline constexpr int kTableauCards = 40;

// Positions 1-52 and 53-104 each one deck in code order: the shuffle's start.
void FreshDeck(BoardArray& board);
// The shuffle draws two fractions in [0, 1) for each position 1-104: the first picks a
// note to play (1-84, drawn also with the sound off), the second the card that goes to
// the position, from those not yet placed.
int ShuffleNote(float fraction);
void ShufflePick(BoardArray& board, int position, float fraction);
// The whole shuffle, from a draw that gives the generator's next fraction.
template <typename Draw>
void ShuffleDeck(BoardArray& board, Draw&& nextFraction) {
  FreshDeck(board);
  for (int position = 1; position <= kDeckSize; ++position) {
    ShuffleNote(nextFraction());
    ShufflePick(board, position, nextFraction());
  }
}

// Each deck from the King of spades down to the Ace of hearts.
void OrderedDeck(BoardArray& board);

// Fills the stock from Board[41-104], turns its first card onto the dealt pile and
// empties the rest of the table; Board[1-40] stay as the tableau.
void LayOutDeal(GamePosition& table);

}  // namespace twofold
