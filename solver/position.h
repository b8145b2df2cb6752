// A position the solver starts from: the tableau columns, the foundations, and the
// cards still to come off the dealt pile and the stock, taken from the table's state.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "solver/rule_tables.h"

namespace twofold {
// The table's state (table/table_state.h), which a search needs only at its ends.
struct TableState;
}  // namespace twofold

namespace twofold::solver {

struct Position {
  // Each column from row 1 down.
  std::array<std::vector<uint8_t>, kColumns> columns;
  // The top card of each of the eight foundations (0 empty), slots 121-128 in order.
  std::array<uint8_t, 8> foundationTops{};
  // The dealt pile from its first card to its top, then the stock in the order it is
  // dealt: every card that will still come off the dealt pile, in the order it becomes
  // the top when nothing is played.
  std::vector<uint8_t> dealSequence;
  int dealtCount = 0;  // how many of dealSequence lie on the dealt pile now
};

struct PositionError {
  std::string message;
};

// The table as the rules keep it: columns without gaps, the dealt pile's top shown in
// slot 129, and the 104 cards of two decks, each exactly once, counting the cards the
// foundation tops stand for. Anything else is refused with what is wrong.
std::variant<Position, PositionError> PositionFromTable(const TableState& table);

// The table a position stands for, as the engine keeps it (foundation piles by their
// tops only, the stock from its first undealt entry).
TableState TableFromPosition(const Position& position);

// "7 of hearts" and the like, for messages.
std::string CardName(int code);

}  // namespace twofold::solver
