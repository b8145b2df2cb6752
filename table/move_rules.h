// The move rules as pure decisions over card codes and counts; the move itself
// (engine/card_move.h) asks them in its fixed order and shows their answers.
#pragma once

#include <optional>
#include <string_view>

#include "table/table_state.h"

namespace twofold {

// A refused step names its message and whether it beeps (when the sound is on).
struct Refusal {
  std::string_view message;
  bool beeps = true;
  friend bool operator==(const Refusal&, const Refusal&) = default;
};

// Rank as code mod 13 with the King read as 13.
constexpr int RunRank(int code) {
  return code % 13 == 0 ? 13 : code % 13;
}

// The run from a tableau slot down to its column's last card (ColumnHeights must be
// current): the number of cards below the slot when every pair is of one suit and one
// rank apart, else nothing.
std::optional<int> OrderedStackDepth(const TablePosition& table, int slot);

int EmptyColumnCount(const BoardArray& board);
// The free-column table: a run with stackDepth cards below its top, going into an empty
// column or below a card, with emptyColumns columns empty now.
bool EnoughSpacesForStack(int stackDepth, int emptyColumns, bool intoEmptyColumn);

// A card m onto a foundation whose top is f (f not 0).
std::optional<Refusal> FoundationRefusal(int m, int f);
// A card m onto an empty foundation.
std::optional<Refusal> EmptyFoundationRefusal(int m);
// A card m below the tableau card a.
std::optional<Refusal> TableauRefusal(int m, int a);

}  // namespace twofold
