/*
 * Keeps a sliding window of past states, the newest at level 3, with UndoDepth counting those that
 * can still come back. A push shifts the levels down, then overwrites the top; a take-back copies
 * the top out and shifts them up. ColumnHeights is neither stored nor restored, so it must be
 * recomputed after a take-back.
 */
#include "table/undo_history.h"

#include <algorithm>

namespace twofold {

namespace {

constexpr int kNewest = kUndoLevels;

void ShiftDown(TableState& table) {
  for (int level = 1; level < kNewest; ++level) {
    table.UndoHistory[level] = table.UndoHistory[level + 1];
  }
}

// The newest level goes back up: level 3 becomes level 2, level 2 becomes level 1,
// and level 1 keeps its value.
template <typename Field>
void RestoreField(TableState& table, Field UndoLevel::*field, Field& current) {
  current = table.UndoHistory[kNewest].*field;
  // Runs from the top down so each level is read before it is overwritten: levels 1-3 holding A,
  // B, C end as A, A, B.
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
  table.UndoDepth = std::min(table.UndoDepth + 1, kUndoLevels);
}

void TakeBackNewestLevel(TableState& table) {
  // Used-up levels still hold old values; only this count keeps them from returning.
  if (table.UndoDepth <= 0) return;
  RestoreField(table, &UndoLevel::NextStockIndex, table.NextStockIndex);
  RestoreField(table, &UndoLevel::DealtTopIndex, table.DealtTopIndex);
  RestoreField(table, &UndoLevel::DealtPile, table.DealtPile);
  RestoreField(table, &UndoLevel::Board, table.Board);
  RestoreField(table, &UndoLevel::TurnAction, table.TurnAction);
  RestoreField(table, &UndoLevel::LastAction, table.LastAction);
  table.Board[kDealtSlot] = table.DealtPile[table.DealtTopIndex];
  --table.UndoDepth;
}

}  // namespace twofold
