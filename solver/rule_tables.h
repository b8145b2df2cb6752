// The game's move rules, asked once of the table's own pure rules (table/move_rules.h
// and the win test) and kept in small tables that the search reads in its inner loop.
// Nothing here decides a rule by itself: every entry is the table's answer.
#pragma once

#include <array>

#include "table/slots.h"

namespace twofold::solver {

inline constexpr int kColumns = 10;
// The tableau's rows: the slots below the foundations, ten to a row.
inline constexpr int kRows = (kFirstFoundation - 1) / kColumns;
inline constexpr int kCardCodes = 53;  // 0 (no card) and 1-52
inline constexpr int kSuits = 4;
inline constexpr int kRanks = 13;

struct RuleTables {
  // Card m may go below the tableau card a (no Esc waiting).
  std::array<std::array<bool, kCardCodes>, kCardCodes> goesBelow{};
  // Upper card u with lower card l directly below it passes the ordered-stack test.
  std::array<std::array<bool, kCardCodes>, kCardCodes> runLink{};
  // Upper card u with lower card l passes the win test's column check.
  std::array<std::array<bool, kCardCodes>, kCardCodes> winLink{};
  // Card m onto a foundation whose top is f (0: an empty foundation).
  std::array<std::array<bool, kCardCodes>, kCardCodes> foundationTakes{};
  // A run with stackDepth cards below its top (1-11) may move with emptyColumns
  // columns empty (0-10), into an empty column or below a card.
  std::array<std::array<std::array<bool, 2>, kColumns + 1>, kRows> enoughSpaces{};
};

// Built on first use; safe to call from several threads.
const RuleTables& Rules();

// Suit 0-3 (hearts, diamonds, clubs, spades) and rank 1-13 of a card code 1-52, as
// the codes are numbered.
constexpr int SuitIndex(int code) {
  return (code - 1) / kRanks;
}
constexpr int RankOf(int code) {
  return (code - 1) % kRanks + 1;
}
constexpr int CardCode(int suit, int rank) {
  return suit * kRanks + rank;
}

}  // namespace twofold::solver
