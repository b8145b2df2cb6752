/*
 * Turns a run's move to a foundation into a move of its last card, and shifts the rest of a run
 * after its top card between columns.
 */
#include "engine/stack_moves.h"

#include "engine/message_line.h"
#include "engine/program.h"
#include "engine/undo.h"
#include "render/card_drawing.h"
#include "table/column_heights.h"
#include "table/rule_messages.h"

namespace twofold {

void RedirectRunToFoundation(TableState& table) {
  const int column = table.SourceSlot % 10 == 0 ? 10 : table.SourceSlot % 10;
  // Rows are ten slots apart: from slot 23 in a column of height 5, last is 10 * 4 + 3 = 43 and
  // the count is (43 - 23) / 10 = 2.
  const int last = 10 * (table.ColumnHeights[column] - 1) + column;
  table.FoundationRunCount = (last - table.SourceSlot) / 10;
  table.RunTopSlot = table.SourceSlot;
  table.SourceSlot = last;
}

void UndoRunRedirect(TableState& table) {
  // Slots count from 1, so 0 marks that no run was redirected.
  if (table.RunTopSlot == 0) return;
  table.FoundationRunCount = 0;
  table.SourceSlot = table.RunTopSlot;
  table.RunTopSlot = 0;
}

RunFit MoveRestOfRun(Program& program, int target) {
  TableState& table = program.table;
  int from = SlotBelow(table.SourceSlot);
  int to = SlotBelow(target);
  while (IsTableau(from) && table.Board[from] > 0) {
    // Tested card by card, so some cards may already have moved; the full redraw makes GoBack
    // repaint them all.
    if (to >= kFirstFoundation) {
      ShowRuleMessage(program, kStackTooLarge);
      table.FullRedrawOnUndo = 1;
      table.ButtonsDrawn = 0;
      GoBack(program);
      return RunFit::TooLong;
    }
    const int card = table.Board[from];
    table.Board[to] = card;
    DrawCard(program.machine, program.sprites, to, card, false);
    EraseCard(program.machine, from);
    table.Board[from] = 0;
    from = SlotBelow(from);
    to = SlotBelow(to);
  }
  return RunFit::Fits;
}

}  // namespace twofold
