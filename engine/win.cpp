/*
 * Recognises a won table and carries it to its end: position saved, remaining cards played out one
 * at a time, celebration, options menu.
 */
#include "engine/win.h"

#include "engine/game_file.h"
#include "engine/program.h"
#include "input/mouse_services.h"
#include "render/card_drawing.h"
#include "render/win_celebration.h"
#include "table/win_rules.h"

namespace twofold {

namespace {

// Plays the next card the finish finds, shown; false when none fits.
bool PlayOneCard(Program& program) {
  BoardArray& board = program.table.Board;
  const std::optional<FinishStep> step = PlayOneFinishCard(board);
  if (!step) return false;
  EraseCard(program.machine, step->from);
  DrawCard(program.machine, program.sprites, step->foundation, step->card, false);
  // The erased card had covered part of the one above it, which is now drawn whole.
  if (HasSlotAbove(step->from)) {
    const int above = SlotAbove(step->from);
    DrawCard(program.machine, program.sprites, above, board[above], false);
  }
  return true;
}

}  // namespace

bool CheckForWin(TableState& table) {
  table.GameWon = IsWon(table) ? 1 : 0;
  return table.GameWon == 1;
}
void AutoFinish(Program& program) {
  while (TableauSum(program.table.Board) != 0) {
    if (!PlayOneCard(program)) return;
  }
}

TurnEnd WinSequence(Program& program) {
  if (program.observer) program.observer->Won();
  // Saved before AutoFinish starts taking cards off the tableau in Board, so the file holds the
  // winning position and not the finished one.
  WriteGameFile(program, kSavedGameFile);
  AutoFinish(program);
  const Settings& settings = program.settings;
  WinCelebration(program.machine, program.sprites, settings.background, settings.soundOn);
  MouseReset(program.machine);
  // Set before the options menu, since RunOptionsMenu reads it to choose the form and to start a
  // shuffled deal without the game menu.
  program.table.GameOver = 1;
  const RgbTriple& background = settings.background;
  program.machine.SetDacColour(0, background.red, background.green, background.blue);
  return RunOptionsMenu(program);
}

}  // namespace twofold
