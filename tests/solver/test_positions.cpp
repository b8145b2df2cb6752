/*
 * Builds random late-game positions for the solver and reduces the game's table and the search's
 * table to one comparable form. Both generators pick how high the two foundations of each suit
 * stand, gather the cards above those heights, shuffle them and share them among columns, dealt
 * pile and stock. A draw whose card count falls outside the wanted range is thrown away and made
 * again, so a range that no draw can meet never returns. The randomness comes from the caller's
 * generator, whose state moves on with each call.
 */
#include "tests/solver/test_positions.h"

#include <algorithm>

namespace twofold::testing {

using solver::CardCode;
using solver::kColumns;
using solver::kRanks;
using solver::kSuits;
using solver::RankOf;
using solver::SuitIndex;

namespace {

// Gives 0 to bound - 1. The bound must be above zero, which is why callers add 1 to counts that
// may be zero.
int Below(std::mt19937& random, int bound) {
  return static_cast<int>(random() % static_cast<unsigned>(bound));
}

}  // namespace

solver::Position RandomEndgame(std::mt19937& random, int fewest, int most, int rows,
                               bool fillColumns) {
  std::array<std::array<int, 2>, kSuits> heights{};
  int outside = 0;
  do {
    outside = 0;
    for (auto& suit : heights) {
      // Stuck games need long ways up a suit, which random heights over the whole
      // range give; easy ones the suits nearly done.
      suit[0] = kRanks - Below(random, fillColumns ? kRanks + 1 : 8);
      // The second copy never stands above the first. With 13 ranks, draws of 3 and 8 give heights
      // 10 and 2, which leave 26 - 12 = 14 cards outside.
      suit[1] = std::max(0, suit[0] - Below(random, fillColumns ? kRanks + 1 : 9));
      outside += 2 * kRanks - suit[0] - suit[1];
    }
  } while (outside < fewest || outside > most);
  solver::Position position;
  std::vector<uint8_t> cards;
  for (int suit = 0; suit < kSuits; ++suit) {
    for (int copy = 0; copy < 2; ++copy) {
      const int height = heights[suit][copy];
      // Each suit owns two neighbouring entries, and 0 stands for an empty foundation.
      position.foundationTops[2 * suit + copy] =
          static_cast<uint8_t>(height == 0 ? 0 : CardCode(suit, height));
      for (int rank = height + 1; rank <= kRanks; ++rank) {
        cards.push_back(static_cast<uint8_t>(CardCode(suit, rank)));
      }
    }
  }
  std::shuffle(cards.begin(), cards.end(), random);
  if (fillColumns) {
    // Low cards first, so that higher ones cover them: games that end stuck.
    std::vector<std::pair<int, uint8_t>> keyed;
    // The noise of 0 to 3 lets ranks less than four apart change places: a 3 gets a key of 3 to 6,
    // so it may come after a 6 but never after a 7.
    for (const uint8_t card : cards) keyed.emplace_back(RankOf(card) + Below(random, 4), card);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // The keys fall towards the end of the vector and cards are taken from the back, so the lowest
    // go out first.
    for (size_t i = 0; i < cards.size(); ++i) cards[i] = keyed[i].second;
    for (int column = 0; column < kColumns && !cards.empty(); ++column) {
      position.columns[column].push_back(cards.back());
      cards.pop_back();
    }
  }
  const int total = static_cast<int>(cards.size());
  // With fillColumns at least two thirds of the remaining cards are tried on the columns: of 20,
  // between 14 and 20. Otherwise it is any number from none to all.
  const int inColumns =
      fillColumns ? total - Below(random, total / 3 + 1) : Below(random, total + 1);
  for (int i = 0; i < inColumns; ++i) {
    // Half the time a card goes below its suit's next higher card where one is last.
    uint8_t card = cards.back();
    cards.pop_back();
    int column = Below(random, kColumns);
    if (Below(random, 2) == 0) {
      for (int c = 0; c < kColumns; ++c) {
        const auto& cs = position.columns[c];
        // Both copies of a card share one code, so either will do, and the last matching column
        // wins. The highest rank is kept out because the code after it is not a next card of its
        // suit.
        if (!cs.empty() && RankOf(card) != kRanks && cs.back() == card + 1) column = c;
      }
    }
    // A full column sends the card to the deal sequence instead of trying another column, so no
    // card is lost and the limit holds.
    if (static_cast<int>(position.columns[column].size()) >= rows) {
      position.dealSequence.push_back(card);
      continue;
    }
    position.columns[column].push_back(card);
  }
  position.dealSequence.insert(position.dealSequence.end(), cards.begin(), cards.end());
  position.dealtCount = Below(random, static_cast<int>(position.dealSequence.size()) + 1);
  return position;
}

// Needs fewest to be at least pileCards + 5, or the pile could ask for more cards than there are,
// and kColumns more than that to leave no column empty.
solver::Position RandomCrowdedEndgame(std::mt19937& random, int fewest, int most, int pileCards) {
  for (;;) {
    solver::Position position;
    std::vector<uint8_t> cards;
    for (int suit = 0; suit < kSuits; ++suit) {
      const int higher = Below(random, kRanks + 1);
      const int lower = std::min(higher, Below(random, kRanks + 1));
      position.foundationTops[2 * suit] =
          static_cast<uint8_t>(higher == 0 ? 0 : CardCode(suit, higher));
      position.foundationTops[2 * suit + 1] =
          static_cast<uint8_t>(lower == 0 ? 0 : CardCode(suit, lower));
      for (int rank = higher + 1; rank <= kRanks; ++rank)
        cards.push_back(static_cast<uint8_t>(CardCode(suit, rank)));
      for (int rank = lower + 1; rank <= kRanks; ++rank)
        cards.push_back(static_cast<uint8_t>(CardCode(suit, rank)));
    }
    const int count = static_cast<int>(cards.size());
    if (count < fewest || count > most) continue;
    std::shuffle(cards.begin(), cards.end(), random);
    const int onPile = pileCards + Below(random, 6);
    for (int i = 0; i < onPile; ++i) {
      position.dealSequence.push_back(cards.back());
      cards.pop_back();
    }
    // Up to two of the pile's last cards stay undealt, so pileCards must be at least 2 to keep
    // this from going negative.
    position.dealtCount = onPile - Below(random, 3);
    for (size_t i = 0; i < cards.size(); ++i) position.columns[i % kColumns].push_back(cards[i]);
    return position;
  }
}

TableContent ContentOf(const TableState& table) {
  TableContent content;
  for (int column = 1; column <= kColumns; ++column) {
    std::vector<int> cards;
    // A column's slots lie kColumns apart, counted from 1, and the first zero ends it.
    for (int slot = column; slot <= 120 && table.Board[slot] != 0; slot += kColumns) {
      cards.push_back(table.Board[slot]);
    }
    content.columns.push_back(cards);
  }
  std::sort(content.columns.begin(), content.columns.end());
  for (int i = 1; i <= table.DealtTopIndex; ++i) {
    // Zero entries are gaps in the pile and are passed over, so only cards still there are
    // compared.
    if (table.DealtPile[i] != 0) content.dealt.push_back(table.DealtPile[i]);
  }
  content.nextStock = table.NextStockIndex;
  return content;
}

TableContent ContentOf(const solver::SearchState& state) {
  TableContent content;
  for (int column = 0; column < kColumns; ++column) {
    std::vector<int> cards;
    for (int row = 0; row < state.Height(column); ++row) cards.push_back(state.Card(column, row));
    content.columns.push_back(cards);
  }
  std::sort(content.columns.begin(), content.columns.end());
  for (int index = state.DealtTopIndex(); index >= 0; index = state.DealtIndexBelow(index)) {
    // The walk runs from the top card down, so each card goes in at the front to give the same
    // order as the other overload.
    content.dealt.insert(content.dealt.begin(), state.SequenceCard(index));
  }
  // A full stock gives entry 1, an empty one kStockSize + 1.
  content.nextStock = kStockSize + 1 - state.StockLeft();
  return content;
}

}  // namespace twofold::testing
