// The whole program for one run: the machine it runs on and every piece of state,
// owned by one object so that a test can build a fresh program in a line.
#pragma once

#include "engine/game_observer.h"
#include "menus/menu_program.h"
#include "table/table_state.h"

namespace twofold {

struct Program : MenuProgram {
  using MenuProgram::MenuProgram;
  TableState table;
  int TileCounter = 0;               // picks the title animation's pictures, carried across passes
  GameObserver* observer = nullptr;  // none unless the host's side gives one
};

// Runs the program from the first step of start-up to its end and returns the exit
// status (0 for every normal end, 1 after a fatal error report).
int RunProgram(Program& program);

}  // namespace twofold
