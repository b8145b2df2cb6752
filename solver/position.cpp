/*
 * Converts between the engine's table and the solver's Position, and refuses tables whose layout
 * or cards do not add up. On the way in, the range check must come first, because the later steps
 * use card codes and pile counts as array indexes. The columns and piles are then copied, and the
 * copies are counted suit by suit against the foundation tops. The way back writes the same layout
 * without checking it.
 */
#include "solver/position.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "table/column_heights.h"

namespace twofold::solver {

namespace {

// The dealt slot directly follows the foundations, so this is 129 - 121 = 8.
constexpr int kFoundations = kDealtSlot - kFirstFoundation;
constexpr std::array<std::string_view, kSuits> kSuitNames{"hearts", "diamonds", "clubs", "spades"};
constexpr std::array<std::string_view, kRanks + 1> kRankNames{
    "", "Ace", "2", "3", "4", "5", "6", "7", "8", "9", "10", "Jack", "Queen", "King"};

using CardCounts = std::array<int, kCardCodes>;

// Row and column both count from 1: row 2, column 3 is slot 13, and row 12, column 10 is slot 120,
// the last before the foundations.
int Slot(int row, int column) {
  return kColumns * (row - 1) + column;
}

// Cards lie in rows 1 ... n of a column with nothing below an empty place.
std::optional<PositionError> ReadColumns(const TableState& table, Position& position) {
  for (int column = 1; column <= kColumns; ++column) {
    // The scan goes on after the first empty place, since only a later card shows that the column
    // has a gap.
    bool ended = false;
    for (int row = 1; row <= kRows; ++row) {
      const int card = table.Board[Slot(row, column)];
      if (card == 0) {
        ended = true;
      } else if (ended) {
        return PositionError{"column " + std::to_string(column) + " has a card in row " +
                             std::to_string(row) + " below an empty place"};
      } else {
        position.columns[column - 1].push_back(static_cast<uint8_t>(card));
      }
    }
  }
  return {};
}

// The dealt pile holds cards in entries 1 to its top and nothing above, and slot 129
// shows its top; the stock still to deal holds a card in every entry.
std::optional<PositionError> ReadPiles(const TableState& table, Position& position) {
  for (int i = 1; i <= kStockSize; ++i) {
    const int card = table.DealtPile[i];
    if (i <= table.DealtTopIndex && card == 0) {
      return PositionError{"the dealt pile has no card in its entry " + std::to_string(i)};
    }
    if (i > table.DealtTopIndex && card != 0) {
      return PositionError{"the dealt pile has a card in entry " + std::to_string(i) +
                           ", above its top"};
    }
    if (i <= table.DealtTopIndex) position.dealSequence.push_back(static_cast<uint8_t>(card));
  }
  if (table.Board[kDealtSlot] != table.DealtPile[table.DealtTopIndex]) {
    return PositionError{"slot 129 does not show the dealt pile's top card"};
  }
  position.dealtCount = table.DealtTopIndex;
  // Entries before NextStockIndex are already dealt and are not looked at. The stock must be
  // appended after the dealt cards, because dealtCount is the only mark of where one ends and the
  // other begins.
  for (int i = table.NextStockIndex; i <= kStockSize; ++i) {
    const int card = table.StockPile[i];
    if (card == 0) {
      return PositionError{"the stock has no card in its entry " + std::to_string(i)};
    }
    position.dealSequence.push_back(static_cast<uint8_t>(card));
  }
  for (int f = 0; f < kFoundations; ++f) {
    position.foundationTops[f] = static_cast<uint8_t>(table.Board[kFirstFoundation + f]);
  }
  return {};
}

// What the engine's reader already refuses, for tables that come from elsewhere.
std::optional<PositionError> CheckRanges(const TableState& table) {
  for (const int card : table.Board) {
    if (card < 0 || card >= kCardCodes) return PositionError{"a card code outside 0-52"};
  }
  for (int i = 1; i <= kStockSize; ++i) {
    if (table.StockPile[i] < 0 || table.StockPile[i] >= kCardCodes || table.DealtPile[i] < 0 ||
        table.DealtPile[i] >= kCardCodes) {
      return PositionError{"a card code outside 0-52"};
    }
  }
  const int stockLeft = kStockSize + 1 - table.NextStockIndex;
  // NextStockIndex may be kStockSize + 1, which leaves no stock. The sum may fall short of
  // kStockSize, as played cards leave the dealt pile, but never exceed it; this also keeps
  // DealtTopIndex within the pile when it is used as an index.
  if (table.NextStockIndex < 1 || stockLeft < 0 || table.DealtTopIndex < 0 ||
      table.DealtTopIndex + stockLeft > kStockSize) {
    return PositionError{"the stock and dealt counts do not fit the piles"};
  }
  return {};
}

// The foundations are left out because a top stands for a whole pile, which CheckSuitCount works
// out.
CardCounts CountOutsideFoundations(const Position& position) {
  CardCounts counts{};
  for (const auto& column : position.columns) {
    for (const uint8_t card : column) ++counts[card];
  }
  for (const uint8_t card : position.dealSequence) ++counts[card];
  return counts;
}

// A foundation pile is known by its top alone: it holds its suit from the Ace up to
// the top, and may hold a whole suit beneath that when an Ace went onto its King. The
// counts fit two decks when some choice of such whole rounds makes every card twice.
std::optional<PositionError> CheckSuitCount(const Position& position, const CardCounts& outside,
                                            int suit) {
  std::array<int, kRanks + 1> onFoundations{};
  int piles = 0;
  for (const uint8_t top : position.foundationTops) {
    if (top == 0 || SuitIndex(top) != suit) continue;
    ++piles;
    for (int rank = 1; rank <= RankOf(top); ++rank) ++onFoundations[rank];
  }
  // With one pile topped by a 5 and no whole round, Ace to 5 must each lie once elsewhere and 6 to
  // King twice. With a round beneath, Ace to 5 must be absent elsewhere and 6 to King there once.
  // A second round would already make three Aces, so one is the most to try.
  for (int wholeRounds = 0; wholeRounds <= std::min(piles, 1); ++wholeRounds) {
    bool fits = true;
    for (int rank = 1; rank <= kRanks; ++rank) {
      fits = fits && outside[CardCode(suit, rank)] + onFoundations[rank] + wholeRounds == 2;
    }
    if (fits) return {};
  }
  // The message names the lowest rank whose count is wrong when no whole round is assumed.
  for (int rank = 1; rank <= kRanks; ++rank) {
    const int count = outside[CardCode(suit, rank)] + onFoundations[rank];
    if (count != 2) {
      return PositionError{"the cards are not two decks: the " + CardName(CardCode(suit, rank)) +
                           " is there " + std::to_string(count) +
                           " times (a foundation counts every card up to its top)"};
    }
  }
  return PositionError{"the cards are not two decks: the " + std::string(kSuitNames[suit]) +
                       " on the foundations do not fit the " + std::string(kSuitNames[suit]) +
                       " elsewhere"};
}

}  // namespace

std::string CardName(int code) {
  // Codes without a card, 0 included, are shown as numbers, which also keeps the name lookups in
  // range. Code 20 gives suit 1 and rank 7, the 7 of diamonds.
  if (code < 1 || code >= kCardCodes) return "card " + std::to_string(code);
  return std::string(kRankNames[RankOf(code)]) + " of " + std::string(kSuitNames[SuitIndex(code)]);
}

std::variant<Position, PositionError> PositionFromTable(const TableState& table) {
  if (auto error = CheckRanges(table)) return *error;
  Position position;
  if (auto error = ReadColumns(table, position)) return *error;
  if (auto error = ReadPiles(table, position)) return *error;
  const CardCounts outside = CountOutsideFoundations(position);
  // Passing for all four suits accounts for 4 x 13 x 2 = 104 cards, so no separate total is
  // needed.
  for (int suit = 0; suit < kSuits; ++suit) {
    if (auto error = CheckSuitCount(position, outside, suit)) return *error;
  }
  return position;
}

// The caller must pass a position that fits: a 13th card in a column would land on the foundation
// slots, and dealSequence may hold at most kStockSize cards.
TableState TableFromPosition(const Position& position) {
  TableState table;
  for (int column = 0; column < kColumns; ++column) {
    const auto& cards = position.columns[column];
    for (size_t row = 0; row < cards.size(); ++row) {
      table.Board[Slot(static_cast<int>(row) + 1, column + 1)] = cards[row];
    }
  }
  for (int f = 0; f < kFoundations; ++f)
    table.Board[kFirstFoundation + f] = position.foundationTops[f];
  const int dealt = position.dealtCount;
  const int stockLeft = static_cast<int>(position.dealSequence.size()) - dealt;
  for (int i = 0; i < dealt; ++i) table.DealtPile[i + 1] = position.dealSequence[i];
  table.DealtTopIndex = dealt;
  table.Board[kDealtSlot] = table.DealtPile[dealt];
  // The stock fills the end of its array. With 5 cards in the sequence and 2 dealt, the other 3 go
  // to entries kStockSize - 2 to kStockSize; with none left the index is kStockSize + 1.
  table.NextStockIndex = kStockSize + 1 - stockLeft;
  for (int i = 0; i < stockLeft; ++i) {
    table.StockPile[table.NextStockIndex + i] = position.dealSequence[dealt + i];
  }
  RecomputeColumnHeights(table);
  return table;
}

}  // namespace twofold::solver
