// What a menu hands back to the table instead of setting flags for it to read.
#pragma once

#include "table/start_mode.h"

namespace twofold {

// How the options menu ended.
enum class MenuOutcome {
  BackToTable,   // "return to game in process": the table is drawn again
  NewGame,       // "new game": after a win a shuffled deal, else the game menu decides
  OpenExitMenu,  // "exit menu"
};

}  // namespace twofold
