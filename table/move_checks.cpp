/*
 * Decides whether a move may be made and plans it, without touching the table. CheckSource judges
 * the first click and gives the depth of the run, which the second click's checks need in their
 * Selection. CheckTargetBeforeEsc then returns a plan, and CheckTableauTarget applies the last
 * rule to that plan. The first check that fails gives the message, so their order decides what the
 * player reads.
 */
#include "table/move_checks.h"

#include "table/column_heights.h"
#include "table/rule_messages.h"

namespace twofold {

namespace {

bool IsCardCode(int code) {
  return code >= 1 && code <= 104;
}

TargetCheck Refuse(const Refusal& refusal) {
  return {TargetVerdict::Refused, refusal, {}};
}

}  // namespace

SourceCheck CheckSource(const TablePosition& table, int slot) {
  // The slot may lie outside the board; it then counts as empty instead of being used as an index.
  const int card = slot >= 1 && slot <= kSlotCount ? table.Board[slot] : 0;
  if (!IsCardCode(card)) return {Refusal{kSelectOrDeal}, 0};
  if (slot >= kFirstFoundation && slot != kDealtSlot) return {Refusal{kNoMoveFromOrderedArea}, 0};
  // Only a card with others below it has to head an ordered run; a column's last card passes with
  // depth 0.
  if (IsTableau(slot) && SlotRow(slot) < table.ColumnHeights[SlotColumn(slot)]) {
    const std::optional<int> depth = OrderedStackDepth(table, slot);
    if (!depth) return {Refusal{kNotAnOrderedStack}, 0};
    return {std::nullopt, *depth};
  }
  return {};
}

TargetCheck CheckTargetBeforeEsc(const TablePosition& table, Selection selection,
                                 PointedPlace pointed) {
  int t = pointed.slot;
  if (t == selection.slot) return {TargetVerdict::Deselects, {}, {}};
  // Free columns matter only for a run that stays in the tableau; a foundation takes its cards one
  // at a time.
  if (selection.stackDepth > 0 && t < kFirstFoundation) {
    const bool intoEmptyColumn = table.Board[t] == 0;
    if (!EnoughSpacesForStack(selection.stackDepth, EmptyColumnCount(table.Board),
                              intoEmptyColumn)) {
      return Refuse({kNotEnoughSpaces});
    }
  }
  if (pointed.offTheTable) return Refuse({kCantMoveThere});
  // A card pointed at in a column: the place is the one below it.
  if (IsTableau(t) && table.Board[t] != 0) {
    // A card in row 12 has no tableau slot below it, hence the refusal.
    t = SlotBelow(t);
    if (!IsTableau(t)) return Refuse({kStackTooLarge});
  }
  // Still occupied after the step down: the click was on a card that is not the last of its
  // column.
  if (IsTableau(t) && table.Board[t] != 0) return Refuse({kCardAlreadyThere});
  MovePlan plan{selection.slot, selection.slot, t, 0};
  // A run sent to a foundation goes from its last card up: the foundation judges that
  // card, and a refusal leaves the chosen card the moving one.
  const int source = selection.slot;
  // A run chosen in row 4 whose last card is in row 6 gets the card of row 6 as the moving one and
  // cardsAbove 2.
  if (HasSlotBelow(source) && table.Board[SlotBelow(source)] > 0 && t >= kFirstFoundation) {
    plan.movingSlot = LastCardSlot(table, SlotColumn(source));
    plan.cardsAbove = (plan.movingSlot - source) / kColumnCount;
  }
  if (t >= kFirstFoundation) {
    const int moving = table.Board[plan.movingSlot];
    const std::optional<Refusal> refusal = table.Board[t] > 0
                                               ? FoundationRefusal(moving, table.Board[t])
                                               : EmptyFoundationRefusal(moving);
    if (refusal) return Refuse(*refusal);
  }
  return {TargetVerdict::Passes, {}, plan};
}

std::optional<Refusal> CheckTableauTarget(const TablePosition& table, const MovePlan& plan) {
  // A target with no slot above it has no card to match, so this rule refuses nothing there.
  if (!HasSlotAbove(plan.targetSlot)) return {};
  return TableauRefusal(table.Board[plan.movingSlot], table.Board[SlotAbove(plan.targetSlot)]);
}

}  // namespace twofold
