/*
 * Validates a table state and counts its cards, without changing it. TableInvariantFault returns
 * the first fault it meets, and tests ranges before the checks that use those values as
 * subscripts. AccountForCards indexes its tally by card code, so it needs a state that gave no
 * fault.
 */
#include "tests/support/table_invariants.h"

#include <array>
#include <string>

namespace twofold::testing {

// Codes run from 1 to 52 in blocks of 13: card 26 is suit 1, rank 13, and card 27 is suit 2, rank
// 1.
int SuitOf(int card) {
  return (card - 1) / 13;
}

int RankOf(int card) {
  return (card - 1) % 13 + 1;
}

std::string TableInvariantFault(const TableState& t) {
  auto isCard = [](int code) { return code >= 0 && code <= kCardCodes; };
  if (t.Board[0] != 0 || t.StockPile[0] != 0 || t.DealtPile[0] != 0) {
    return "an entry 0 holds a card";
  }
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (!isCard(t.Board[slot])) return "Board[" + std::to_string(slot) + "] is no card code";
  }
  for (int i = 1; i <= kStockSize; ++i) {
    if (!isCard(t.StockPile[i]) || !isCard(t.DealtPile[i])) {
      return "a pile entry " + std::to_string(i) + " is no card code";
    }
  }
  if (t.NextStockIndex < 2 || t.NextStockIndex > kStockSize + 1) {
    return "NextStockIndex " + std::to_string(t.NextStockIndex) + " is outside 2-65";
  }
  if (t.DealtTopIndex < 0 || t.DealtTopIndex > kStockSize) {
    return "DealtTopIndex " + std::to_string(t.DealtTopIndex) + " is outside 0-64";
  }
  // A column's slots lie ten apart, so column 3 uses slots 3, 13, 23 and on to 113. Once a row is
  // empty, every later row must be too.
  for (int column = 1; column <= 10; ++column) {
    bool ended = false;
    for (int row = 1; row <= 12; ++row) {
      const int card = t.Board[10 * (row - 1) + column];
      if (card == 0) ended = true;
      if (card != 0 && ended) {
        return "column " + std::to_string(column) + " has a gap above row " + std::to_string(row);
      }
    }
  }
  // With no dealt cards the top index is 0, and entry 0 was found empty above, so the slot must be
  // empty too.
  if (t.Board[kDealtSlot] != t.DealtPile[t.DealtTopIndex]) {
    return "Board[129] is not the dealt pile's top";
  }
  for (int i = 1; i <= kStockSize; ++i) {
    const bool inPile = i <= t.DealtTopIndex;
    if (inPile && t.DealtPile[i] == 0) return "the dealt pile has a hole at " + std::to_string(i);
    if (!inPile && t.DealtPile[i] != 0) {
      return "the dealt pile holds a card above its top at " + std::to_string(i);
    }
  }
  // Only entries from NextStockIndex on must hold cards; at 65 the stock is used up and the loop
  // does not run.
  for (int i = t.NextStockIndex; i <= kStockSize; ++i) {
    if (t.StockPile[i] == 0) return "the undealt stock has a hole at " + std::to_string(i);
  }
  if (t.UndoDepth < 0 || t.UndoDepth > kUndoLevels) return "UndoDepth is outside 0-3";
  return {};
}

CardAccount AccountForCards(const TableState& t) {
  std::array<int, kCardCodes + 1> copies{};
  CardAccount account;
  for (int slot = 1; slot <= 120; ++slot) {
    if (t.Board[slot] > 0) ++copies[t.Board[slot]], ++account.count.tableau;
  }
  for (int i = t.NextStockIndex; i <= kStockSize; ++i) {
    if (t.StockPile[i] > 0) ++copies[t.StockPile[i]], ++account.count.stock;
  }
  for (int i = 1; i <= t.DealtTopIndex; ++i) {
    if (t.DealtPile[i] > 0) ++copies[t.DealtPile[i]], ++account.count.dealt;
  }
  std::array<int, 8> tops{};
  for (int pile = 0; pile < 8; ++pile) {
    tops[pile] = t.Board[kFirstFoundation + pile];
    if (tops[pile] > 0) {
      for (int rank = 1; rank <= RankOf(tops[pile]); ++rank)
        ++copies[13 * SuitOf(tops[pile]) + rank];
      account.count.foundations += RankOf(tops[pile]);
    }
  }
  // Each bit marks one pile as restarted, so the value 5 tries piles 0 and 2. The first choice
  // that fits wins, starting from none.
  for (int restarted = 0; restarted < 256; ++restarted) {
    std::array<int, kCardCodes + 1> trial = copies;
    int extra = 0;
    int piles = 0;
    bool possible = true;
    for (int pile = 0; pile < 8; ++pile) {
      if (!((restarted >> pile) & 1)) continue;
      if (tops[pile] == 0) possible = false;
      if (!possible) break;
      // A restarted pile topped by a 3 holds 16 cards: three were counted above, and the full suit
      // of 13 is added here.
      for (int rank = 1; rank <= 13; ++rank) ++trial[13 * SuitOf(tops[pile]) + rank];
      extra += 13;
      ++piles;
    }
    if (!possible) continue;
    bool allTwice = true;
    for (int card = 1; card <= kCardCodes; ++card)
      allTwice = allTwice && trial[card] == kCopiesOfEachCard;
    if (allTwice) {
      account.copiesOk = true;
      account.count.foundations += extra;
      account.count.restartedPiles = piles;
      return account;
    }
  }
  // A card with too many copies before any restart is named first, since adding suits can only
  // raise its count.
  for (int card = 1; card <= kCardCodes; ++card) {
    if (copies[card] > kCopiesOfEachCard) {
      account.problem =
          "card " + std::to_string(card) + " is found " + std::to_string(copies[card]) + " times";
      return account;
    }
  }
  account.problem = "cards are missing";
  return account;
}

}  // namespace twofold::testing
