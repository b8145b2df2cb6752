// Moves in the table's own terms, for a program that plays the game without its screen
// (the solver): a move is what a player's two clicks name, checked by the game's own
// checks in their order (with no Esc waiting), carried out in place as the game carries
// it out, and every legal move of a position listed. Nothing here allocates.
#pragma once

#include <array>
#include <cstdint>

#include "table/move_checks.h"
#include "table/table_state.h"

namespace twofold {

enum class TableMoveKind : uint8_t { Deal, Play };

struct TableMove {
  TableMoveKind kind = TableMoveKind::Deal;
  // Play: a tableau slot (1-120; the card there and the cards below it go) or the dealt
  // pile's top (129). A slot below its column's last card names the place a click there
  // lands on, the last card.
  uint8_t from = 0;
  // Play: a column (1-10; its end, or row 1 when it is empty) or a foundation (121-128).
  uint8_t to = 0;
  friend bool operator==(const TableMove&, const TableMove&) = default;
};

constexpr TableMove DealMove() {
  return {TableMoveKind::Deal, 0, 0};
}
constexpr TableMove PlayMove(int from, int to) {
  return {TableMoveKind::Play, static_cast<uint8_t>(from), static_cast<uint8_t>(to)};
}

enum class MoveAnswer : uint8_t {
  Legal,
  Refused,    // with the game's refusal, the first its checks give
  Deselects,  // the target is the chosen card itself: the game drops the choice
  TakenBack,  // passes every check, but the rest of the run would pass row 12: the game
              // shows "Stack too large for screen!" and takes the move back whole
};

struct MoveCheck {
  MoveAnswer answer = MoveAnswer::Refused;
  Refusal refusal{};  // Refused, and TakenBack's message
  MovePlan plan{};    // Legal and TakenBack
};

// ColumnHeights must be current (RecomputeColumnHeights; ApplyMove keeps them so). A
// deal is refused with "All cards dealt!" when the stock is empty.
MoveCheck CheckMove(const TablePosition& table, TableMove move);

// Carries out a move CheckMove finds Legal, a deal among them, and brings ColumnHeights
// up to date; the answer is CheckMove's. Anything else changes nothing: a move taken
// back leaves the table as the game's "Go Back" leaves it, as it was. (The win test is
// IsWon, table/win_rules.h.)
MoveAnswer ApplyMove(TablePosition& table, TableMove move);
// The same for a move already checked on this very table.
void ApplyCheckedMove(TablePosition& table, const MoveCheck& check, TableMove move);

// Every Legal move, deals included, in a fixed order: the deal first, then by source
// (the dealt pile's top, then each column up from its last card) and target (the columns, then
// the foundations).
struct LegalMoves {
  // A source per tableau slot and the dealt pile, each to the nine other columns and the
  // eight foundations (the dealt pile to all ten columns), and the deal.
  static constexpr int kCapacity = kLastTableauSlot * 17 + 18 + 1;
  std::array<TableMove, kCapacity> moves{};
  int count = 0;
};
void GenerateLegalMoves(const TablePosition& table, LegalMoves& out);

}  // namespace twofold
