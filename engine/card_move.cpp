#include "engine/card_move.h"

#include <optional>

#include "engine/dealing.h"
#include "engine/message_line.h"
#include "engine/program.h"
#include "engine/stack_moves.h"
#include "engine/table_targets.h"
#include "engine/undo.h"
#include "engine/win.h"
#include "input/input_wait.h"
#include "render/card_drawing.h"
#include "table/column_heights.h"
#include "table/move_rules.h"
#include "table/rule_messages.h"

namespace twofold {

namespace {

constexpr std::string_view kEscKey = "\x1b";

enum class TargetAnswer { Refused, Deselected, Execute };

bool IsCardCode(int code) {
  return code >= 1 && code <= 104;
}

bool ChooseSource(Program& program, BandPair band) {
  TableState& table = program.table;
  const int slot = BandSlot(band);
  table.SourceSlot = slot;
  table.RunTopSlot = 0;
  table.FoundationRunCount = 0;
  const int card = slot >= 1 && slot <= kSlotCount ? table.Board[slot] : 0;
  if (!IsCardCode(card)) {
    ShowRuleMessage(program, kSelectOrDeal);
    return false;
  }
  if (slot >= kFirstFoundation && slot != kDealtSlot) {
    ShowRuleMessage(program, kNoMoveFromOrderedArea);
    return false;
  }
  if (IsTableau(slot) && SlotRow(slot) < table.ColumnHeights[band.column]) {
    const std::optional<int> depth = OrderedStackDepth(table, slot);
    if (!depth) {
      ShowRuleMessage(program, kNotAnOrderedStack);
      return false;
    }
    table.StackDepth = *depth;
  }
  table.SelectedSlot = slot;
  table.SelectedCard = card;
  if (HasSlotBelow(slot) && table.Board[SlotBelow(slot)] > 0) {
    HighlightCoveredCard(program.machine, program.sprites, slot);
  } else {
    DrawCard(program.machine, program.sprites, slot, card, true);
  }
  return true;
}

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

// The foundation checks judge the card that moves first (a run's last card); a refusal
// makes the selected card the moving card again.
std::optional<Refusal> FoundationCheck(TableState& table, int target) {
  const int moving = table.Board[table.SourceSlot];
  std::optional<Refusal> refusal;
  if (table.Board[target] > 0) {
    refusal = FoundationRefusal(moving, table.Board[target]);
  } else {
    refusal = EmptyFoundationRefusal(moving);
  }
  if (refusal) UndoRunRedirect(table);
  return refusal;
}

TargetAnswer CheckTarget(Program& program, BandPair band, int& target) {
  TableState& table = program.table;
  band.row = ClampToColumn(band, table.ColumnHeights);
  int t = BandSlot(band);
  if (t == table.SelectedSlot) {
    Deselect(program, t);
    return TargetAnswer::Deselected;
  }
  if (table.StackDepth > 0 && t < kFirstFoundation) {
    const bool intoEmptyColumn = table.Board[t] == 0;
    if (!EnoughSpacesForStack(table.StackDepth, EmptyColumnCount(table.Board), intoEmptyColumn)) {
      return Refuse(program, {kNotEnoughSpaces});
    }
  }
  if ((band.column == 11 || band.column == 12) && band.row >= 5) {
    return Refuse(program, {kCantMoveThere});
  }
  if (band.column <= 10 && table.Board[t] != 0) {
    ++band.row;
    t = BandSlot(band);
  }
  if (band.row > 12) return Refuse(program, {kStackTooLarge});
  if (IsTableau(t) && table.Board[t] != 0) return Refuse(program, {kCardAlreadyThere});
  const int source = table.SourceSlot;
  if (HasSlotBelow(source) && table.Board[SlotBelow(source)] > 0 && t >= kFirstFoundation) {
    RedirectRunToFoundation(table);
  }
  if (t >= kFirstFoundation) {
    if (const std::optional<Refusal> refusal = FoundationCheck(table, t)) {
      return Refuse(program, *refusal);
    }
  }
  target = t;
  // Esc waiting lets this move skip the tableau rule; any other key is dropped.
  if (program.machine.ReadKey() == kEscKey) return TargetAnswer::Execute;
  if (HasSlotAbove(t)) {
    if (const std::optional<Refusal> refusal =
            TableauRefusal(table.Board[table.SourceSlot], table.Board[SlotAbove(t)])) {
      return Refuse(program, *refusal);
    }
  }
  return TargetAnswer::Execute;
}

TurnEnd ExecuteMove(Program& program, int target) {
  TableState& table = program.table;
  PushHistory(table);
  const int aboveCount = table.FoundationRunCount;
  for (int i = 0; i <= aboveCount; ++i) {
    const int card = table.Board[table.SourceSlot];
    table.Board[table.SourceSlot] = 0;
    table.Board[target] = card;
    DrawCard(program.machine, program.sprites, target, card, false);
    EraseCard(program.machine, table.SourceSlot);
    if (aboveCount > 0) table.SourceSlot = SlotAbove(table.SourceSlot);
  }
  if (aboveCount > 0) {
    table.SourceSlot = SlotBelow(table.SourceSlot);
    table.FoundationRunCount = 0;
    table.RunTopSlot = 0;
  }
  if (HasSlotBelow(table.SourceSlot) && MoveRestOfRun(program, target) == RunFit::TooLong) {
    return TurnEnd::NextPass;
  }
  if (table.SourceSlot == kDealtSlot) TakeFromDealtPile(program);
  if (HasSlotAbove(table.SourceSlot)) {
    const int above = SlotAbove(table.SourceSlot);
    DrawCard(program.machine, program.sprites, above, table.Board[above], false);
  }
  if (program.observer) program.observer->Moved();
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
    ClearMessageLine(program);
    int target = 0;
    switch (CheckTarget(program, PointerBand({click.textRow, click.textColumn}), target)) {
      case TargetAnswer::Deselected:
        return TurnEnd::NextPass;
      case TargetAnswer::Execute:
        return ExecuteMove(program, target);
      case TargetAnswer::Refused:
        break;
    }
  }
}

}  // namespace twofold
