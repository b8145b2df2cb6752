// The game's checks of a move in their fixed order: the card the first click chose,
// then the place the second click names, up to where a waiting Esc lets the move skip
// the tableau rule, and last that rule. Each answers with the refusal the game shows, or
// with what the move will do. ColumnHeights must be current.
#pragma once

#include <cstdint>
#include <optional>

#include "table/move_rules.h"
#include "table/table_state.h"

namespace twofold {

struct SourceCheck {
  std::optional<Refusal> refusal;
  int stackDepth = 0;  // the cards below the chosen card, when they follow it as a run
};

// The first click chose slot (any number its band pair gives, also outside 1-129).
SourceCheck CheckSource(const TablePosition& table, int slot);

// Where the second click points, reduced to the table: the slot its band pair gives after
// the clamp to the column, and whether it lies on the dealt pile, the deal button or
// "Options" (band columns 11 and 12, band row 5 and below), which take no card.
struct PointedPlace {
  int slot = 0;
  bool offTheTable = false;
};

// The card chosen first, as the checks of the second click see it.
struct Selection {
  int slot = 0;
  int stackDepth = 0;
};

enum class TargetVerdict : uint8_t {
  Deselects,  // the chosen card itself: the choice is dropped, without a word
  Refused,
  Passes,  // on to the Esc key and the tableau rule
};

// What a move passing its checks does: the card in movingSlot goes to targetSlot, then
// for a run to a foundation the cardsAbove cards above it, one by one; for any other
// move the cards below the chosen card follow it.
struct MovePlan {
  int selectedSlot = 0;
  int movingSlot = 0;  // the chosen card, or the last card of a run sent to a foundation
  int targetSlot = 0;
  int cardsAbove = 0;
};

struct TargetCheck {
  TargetVerdict verdict = TargetVerdict::Refused;
  Refusal refusal{};  // when refused
  MovePlan plan{};    // when it passes
};

// The checks before the Esc key is read.
TargetCheck CheckTargetBeforeEsc(const TablePosition& table, Selection selection,
                                 PointedPlace pointed);
// The tableau rule, for a move that passed the checks before Esc without one waiting.
std::optional<Refusal> CheckTableauTarget(const TablePosition& table, const MovePlan& plan);

}  // namespace twofold
