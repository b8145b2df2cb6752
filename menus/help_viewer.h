// The paged viewer of the help text "readme.cnv".
#pragma once

#include "menus/menu_state.h"

namespace twofold {

struct MenuProgram;

// Returns after "game", with the settings loaded again and the screen not cleared.
void HelpViewer(MenuProgram& program);
// The page buttons of a layout.
void DrawPageButtons(MenuProgram& program, PageButtonLayout layout);

}  // namespace twofold
