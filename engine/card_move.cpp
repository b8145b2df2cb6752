/*
 * Plays one move from the choice of a card to the end of the turn. MoveFromClick has ChooseSource
 * mark the card, then puts each later click through CheckTarget until one ends the loop. The
 * selection is kept in the table's SelectedSlot, SelectedCard and StackDepth, which the later
 * checks and drawing read back. An accepted target comes back as a MovePlan, and ExecuteMove
 * carries it out after saving the position for undo.
 */
#include "engine/card_move.h"

#include <optional>

#include "engine/dealing.h"
#include "engine/message_line.h"
#include "engine/program.h"
#include "engine/table_targets.h"
#include "engine/undo.h"
#include "engine/win.h"
#include "input/input_wait.h"
#include "render/card_drawing.h"
#include "table/column_heights.h"
#include "table/move_checks.h"
#include "table/move_execution.h"
#include "table/rule_messages.h"
#include "table/undo_history.h"

namespace twofold {

namespace {

constexpr std::string_view kEscKey = "\x1b";

// Refused keeps the selection and waits for another click; the other two end the loop, with or
// without a move.
enum class TargetAnswer { Refused, Deselected, Execute };

bool ChooseSource(Program& program, BandPair band) {
  TableState& table = program.table;
  const int slot = BandSlot(band);
  // Stored before the check, so a refused source still leaves its slot here, while SelectedSlot
  // and SelectedCard change only on success.
  table.SourceSlot = slot;
  const SourceCheck source = CheckSource(table, slot);
  if (source.refusal) {
    ShowRuleMessage(program, source.refusal->message);
    return false;
  }
  if (source.stackDepth > 0) table.StackDepth = source.stackDepth;
  table.SelectedSlot = slot;
  table.SelectedCard = table.Board[slot];
  if (HasSlotBelow(slot) && table.Board[SlotBelow(slot)] > 0) {
    HighlightCoveredCard(program.machine, program.sprites, slot);
  } else {
    DrawCard(program.machine, program.sprites, slot, table.SelectedCard, true);
  }
  return true;
}

// Takes back only the highlight: the table is const here and keeps its selection fields. The slot
// must be the selected one, because an uncovered card is drawn from SelectedCard.
void Deselect(Program& program, int slot) {
  const TableState& table = program.table;
  if (HasSlotBelow(slot) && table.Board[SlotBelow(slot)] != 0) {
    RestoreCoveredCard(program.machine, program.sprites, slot);
  } else {
    DrawCard(program.machine, program.sprites, slot, table.SelectedCard, false);
  }
}

TargetAnswer Refuse(Program& program, const Refusal& refusal) {
  ShowRuleMessage(program, refusal.message, refusal.beeps ? MessageBeep::Yes : MessageBeep::No);
  return TargetAnswer::Refused;
}

// The band columns right of the tableau, from the dealt pile's band row down: the dealt
// pile, the deal button and "Options".
bool OffTheTable(BandPair band) {
  return (band.column == 11 || band.column == 12) && band.row >= 5;
}

TargetAnswer CheckTarget(Program& program, BandPair band, MovePlan& plan) {
  TableState& table = program.table;
  // Clamped first, so that the slot and the off-the-table test below both work from the same row.
  // It relies on the heights MoveFromClick recomputes before each click.
  band.row = ClampToColumn(band, table.ColumnHeights);
  const PointedPlace pointed{BandSlot(band), OffTheTable(band)};
  const TargetCheck check =
      CheckTargetBeforeEsc(table, {table.SelectedSlot, table.StackDepth}, pointed);
  switch (check.verdict) {
    case TargetVerdict::Deselects:
      Deselect(program, pointed.slot);
      return TargetAnswer::Deselected;
    case TargetVerdict::Refused:
      return Refuse(program, check.refusal);
    case TargetVerdict::Passes:
      break;
  }
  plan = check.plan;
  // Esc waiting lets this move skip the tableau rule; any other key is dropped.
  if (program.machine.ReadKey() == kEscKey) return TargetAnswer::Execute;
  if (const std::optional<Refusal> refusal = CheckTableauTarget(table, plan)) {
    return Refuse(program, *refusal);
  }
  return TargetAnswer::Execute;
}

// Each card is drawn at its new place before its old place is erased.
void ShowSteps(Program& program, const MoveSteps& steps) {
  for (int i = 0; i < steps.count; ++i) {
    const CardStep& step = steps.cards[i];
    DrawCard(program.machine, program.sprites, step.to, step.card, false);
    EraseCard(program.machine, step.from);
  }
}

TurnEnd ExecuteMove(Program& program, const MovePlan& plan) {
  TableState& table = program.table;
  // Must come before the plan changes the table, as GoBack needs this entry when the stack turns
  // out too long.
  PushHistory(table);
  const MoveSteps steps = ExecuteMovePlan(table, plan);
  ShowSteps(program, steps);
  if (steps.tooLong) {
    // Taken back whole, through "Go Back" and a repaint of the whole table.
    ShowRuleMessage(program, kStackTooLarge);
    table.FullRedrawOnUndo = 1;
    table.ButtonsDrawn = 0;
    GoBack(program);
    // Leaves ahead of the observer, the win check and TurnAction, so a move taken back is not
    // counted as played.
    return TurnEnd::NextPass;
  }
  ShowDealtPileAnswer(program, steps.dealtPile);
  table.SourceSlot = plan.selectedSlot;
  // The card above the vacated slot has just lost what covered it, so it is drawn again as an
  // uncovered card.
  if (HasSlotAbove(table.SourceSlot)) {
    const int above = SlotAbove(table.SourceSlot);
    DrawCard(program.machine, program.sprites, above, table.Board[above], false);
  }
  if (program.observer) program.observer->Moved();
  // Tested after the observer has heard of the move, so the winning move is reported before the
  // win sequence starts.
  if (CheckForWin(table)) return WinSequence(program);
  table.TurnAction = 1;
  return TurnEnd::NextPass;
}

}  // namespace

TurnEnd MoveFromClick(Program& program, BandPair band) {
  if (!ChooseSource(program, band)) return TurnEnd::NextPass;
  for (;;) {
    RecomputeColumnHeights(program.table);
    ShowCardsLeft(program);
    program.machine.OfferClickTargets(TableTargets(program.table));
    const Click click = WaitForClick(program.machine, program.settings.mouseSensitivity);
    // Cleared only once a click has arrived, which leaves a refusal readable while the player
    // picks another target.
    ClearMessageLine(program);
    MovePlan plan;
    switch (CheckTarget(program, PointerBand({click.textRow, click.textColumn}), plan)) {
      case TargetAnswer::Deselected:
        return TurnEnd::NextPass;
      case TargetAnswer::Execute:
        return ExecuteMove(program, plan);
      case TargetAnswer::Refused:
        // Leaves the switch, not the loop: the next click is tried against the same source card.
        break;
    }
  }
}

}  // namespace twofold
