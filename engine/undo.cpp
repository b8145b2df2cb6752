/*
 * Takes back one stored level, then repaints as much as FullRedrawOnUndo asks for.
 */
#include "engine/undo.h"

#include "engine/program.h"
#include "menus/buttons.h"
#include "render/card_drawing.h"
#include "table/undo_history.h"

namespace twofold {

void GoBack(Program& program) {
  TableState& table = program.table;
  Machine& machine = program.machine;
  if (table.UndoDepth > 0) {
    PressButtonAt(program, 29, 3, "Go Back");
    TakeBackNewestLevel(table);
    machine.FillBox(500, 370, 550, 440, 0);
    if (table.FullRedrawOnUndo == 1) {
      machine.FillBox(0, 0, 640, 440, 0);
      for (int slot = 1; slot <= kLastFoundation; ++slot)
        DrawCard(program.machine, program.sprites, slot, table.Board[slot], false);
    }
    DrawCard(program.machine, program.sprites, kDealtSlot, table.Board[kDealtSlot], false);
  }
  // Tested after the restore, so taking back the last level also removes the button, as does a
  // call that found nothing to restore.
  if (table.UndoDepth == 0) machine.FillBox(0, 444, 80, 467, 0);
}

}  // namespace twofold
