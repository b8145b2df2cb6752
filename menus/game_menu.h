// The game menu (replay the deal, continue the saved game, new game) and the options
// menu. Neither starts a game or ends the program: they return what the player chose,
// and the table acts on it.
#pragma once

#include "menus/menu_outcome.h"

namespace twofold {

struct MenuProgram;

// Returns how the chosen game starts.
StartMode GameMenu(MenuProgram& program);

// The form of the options menu, as the table's state gives it.
struct OptionsForm {
  bool clearsScreen = true;          // false from the exit menu, which has cleared it
  bool pressesOptionsButton = true;  // the table's "Options" shows the press first
  bool gameOver = false;             // after a win: no "return to game in process"
};

// Runs the menu until an item ends it; the toggles, the colour menu and the help
// viewer are answered inside.
MenuOutcome OptionsMenu(MenuProgram& program, const OptionsForm& form);

}  // namespace twofold
