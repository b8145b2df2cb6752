#include "engine/win.h"

#include "engine/game_file.h"
#include "engine/program.h"
#include "input/mouse_services.h"
#include "render/board_geometry.h"
#include "render/card_drawing.h"
#include "render/win_celebration.h"
#include "table/card_label.h"

namespace twofold {

namespace {

int TableauSum(const BoardArray& board) {
  int sum = 0;
  for (int slot = 1; slot <= kLastTableauSlot; ++slot) sum += board[slot];
  return sum;
}

bool ColumnIsOneRun(const BoardArray& board, int column) {
  for (int row = 1;; ++row) {
    const int slot = BandSlot({row, column});
    if (!HasSlotBelow(slot) || board[slot] == 0 || board[SlotBelow(slot)] == 0) return true;
    const int upper = board[slot];
    const int lower = board[SlotBelow(slot)];
    if (lower + 1 != upper || upper % 13 == 1) return false;
  }
}

bool IsUncovered(const BoardArray& board, int slot) {
  return board[slot] != 0 && (!HasSlotBelow(slot) || board[SlotBelow(slot)] == 0);
}

bool FitsFoundation(int card, int top) {
  if (top != 0 && top % 13 == 0) return false;  // a complete pile
  const int rank = card % 13;
  if (rank == 1) return top == 0;
  if (top == 0) return false;
  CardLabelState cardLabel;
  CardLabel(card, cardLabel);
  CardLabelState topLabel;
  CardLabel(top, topLabel);
  if (cardLabel.SuitGlyph != topLabel.SuitGlyph) return false;
  if (rank == 0) return top % 13 == 12;
  return top % 13 == rank - 1;
}

// Plays the first uncovered card from slot 1 on that fits a foundation; false when
// none does.
bool PlayOneCard(Program& program) {
  BoardArray& board = program.table.Board;
  for (int slot = 1; slot <= kLastTableauSlot; ++slot) {
    if (!IsUncovered(board, slot)) continue;
    const int card = board[slot];
    for (int f = kFirstFoundation; f <= kLastFoundation; ++f) {
      if (!FitsFoundation(card, board[f])) continue;
      board[slot] = 0;
      board[f] = card;
      EraseCard(program.machine, slot);
      DrawCard(program.machine, program.sprites, f, card, false);
      if (HasSlotAbove(slot)) {
        DrawCard(program.machine, program.sprites, SlotAbove(slot), board[SlotAbove(slot)], false);
      }
      return true;
    }
  }
  return false;
}

}  // namespace

bool CheckForWin(TableState& table) {
  table.GameWon = 1;
  if (table.DealtPile[table.DealtTopIndex] != 0 || table.NextStockIndex <= kStockSize) {
    table.GameWon = 0;
    return false;
  }
  for (int column = 1; column <= 10; ++column) {
    if (!ColumnIsOneRun(table.Board, column)) {
      table.GameWon = 0;
      return false;
    }
  }
  return true;
}

void AutoFinish(Program& program) {
  while (TableauSum(program.table.Board) != 0) {
    if (!PlayOneCard(program)) return;
  }
}

TurnEnd WinSequence(Program& program) {
  if (program.observer) program.observer->Won();
  WriteGameFile(program, kSavedGameFile);
  AutoFinish(program);
  const Settings& settings = program.settings;
  WinCelebration(program.machine, program.sprites, settings.background, settings.soundOn);
  MouseReset(program.machine);
  program.table.GameOver = 1;
  const RgbTriple& background = settings.background;
  program.machine.SetDacColour(0, background.red, background.green, background.blue);
  return RunOptionsMenu(program);
}

}  // namespace twofold
