// The table's invariants, and an exact account of the 104 cards, checked from the
// state alone so that a soak or a fuzzer can test them after any turn.
//
// A foundation keeps only its top card, so its height must be worked out: a pile
// topped by rank r (the King counting 13) holds r cards, or 13 + r when it was
// completed and an Ace of its suit was played on the King. Which piles were
// restarted is not stored anywhere; it is settled by the cards themselves: each of
// the 52 cards exists twice, so for exactly one choice of restarted piles every card
// is found exactly twice. Any other state has lost or duplicated a card.
#pragma once

#include <array>
#include <string>

#include "table/table_state.h"

namespace twofold::testing {

inline constexpr int kCardCodes = 52;
inline constexpr int kCopiesOfEachCard = 2;

int SuitOf(int card);  // 0 hearts ... 3 spades
int RankOf(int card);  // 1 Ace ... 13 King

struct CardCount {
  int tableau = 0;
  int stock = 0;  // StockPile[NextStockIndex ... 64]
  int dealt = 0;
  int foundations = 0;
  int restartedPiles = 0;
  int Total() const { return tableau + stock + dealt + foundations; }
};

// Empty when every invariant holds; otherwise what is wrong, for the failure message.
std::string TableInvariantFault(const TableState& t);

// Counts every card where it lies. The restarted piles are chosen as the cards
// demand (see above); copiesOk is false when no choice finds every card twice.
struct CardAccount {
  CardCount count;
  bool copiesOk = false;
  std::string problem;
};

CardAccount AccountForCards(const TableState& t);

}  // namespace twofold::testing
