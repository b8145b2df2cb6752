/*
 * Keeps the last states of the table in a fixed array, newest at the highest index, and puts them
 * back one step at a time. PushHistory shifts the levels down and copies the table into the
 * newest, so it has to run before the change it is meant to undo. GoBack copies the newest level
 * out and shifts the others up, field by field, while UndoDepth counts how many steps can still be
 * taken.
 */
#include "engine/undo.h"

#include <algorithm>

#include "engine/program.h"
#include "menus/buttons.h"
#include "render/card_drawing.h"

namespace twofold {

namespace {

constexpr int kNewest = kUndoLevels;

// Level 3 takes the current state, level 2 the old level 3, level 1 the old level 2.
void ShiftDown(TableState& table) {
  // Runs upward so that each level is read before it is overwritten; the other way round, the
  // newest state would spread to every level.
  for (int level = 1; level < kNewest; ++level) {
    table.UndoHistory[level] = table.UndoHistory[level + 1];
  }
}

// The newest level goes back up: level 3 becomes level 2, level 2 becomes level 1,
// and level 1 keeps its value.
template <typename Field>
void RestoreField(TableState& table, Field UndoLevel::*field, Field& current) {
  current = table.UndoHistory[kNewest].*field;
  // With A, B, C in levels 1 to 3, the table has taken C and the levels become A, A, B.
  for (int level = kNewest; level > 1; --level) {
    table.UndoHistory[level].*field = table.UndoHistory[level - 1].*field;
  }
}

}  // namespace

void PushHistory(TableState& table) {
  ShiftDown(table);
  UndoLevel& newest = table.UndoHistory[kNewest];
  newest.LastAction = table.LastAction;
  newest.TurnAction = table.TurnAction;
  newest.NextStockIndex = table.NextStockIndex;
  newest.DealtTopIndex = table.DealtTopIndex;
  newest.DealtPile = table.DealtPile;
  newest.Board = table.Board;
  // A fourth push drops the oldest state, so the count stays at three.
  table.UndoDepth = std::min(table.UndoDepth + 1, kUndoLevels);
}

void GoBack(Program& program) {
  TableState& table = program.table;
  Machine& machine = program.machine;
  if (table.UndoDepth > 0) {
    PressButtonAt(program, 29, 3, "Go Back");
    RestoreField(table, &UndoLevel::NextStockIndex, table.NextStockIndex);
    RestoreField(table, &UndoLevel::DealtTopIndex, table.DealtTopIndex);
    RestoreField(table, &UndoLevel::DealtPile, table.DealtPile);
    RestoreField(table, &UndoLevel::Board, table.Board);
    machine.FillBox(500, 370, 550, 440, 0);
    if (table.FullRedrawOnUndo == 1) {
      machine.FillBox(0, 0, 640, 440, 0);
      // Stops before the dealt pile, which is drawn further down whichever way the table is
      // repainted.
      for (int slot = 1; slot <= kLastFoundation; ++slot)
        DrawCard(program.machine, program.sprites, slot, table.Board[slot], false);
    }
    RestoreField(table, &UndoLevel::TurnAction, table.TurnAction);
    RestoreField(table, &UndoLevel::LastAction, table.LastAction);
    // Needs DealtPile and DealtTopIndex restored first, and replaces the value that came back with
    // Board.
    table.Board[kDealtSlot] = table.DealtPile[table.DealtTopIndex];
    DrawCard(program.machine, program.sprites, kDealtSlot, table.Board[kDealtSlot], false);
    --table.UndoDepth;
  }
  if (table.UndoDepth == 0) machine.FillBox(0, 444, 80, 467, 0);
}

}  // namespace twofold
