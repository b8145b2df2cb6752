// The colour menu and the live colour editor.
#pragma once

#include "screen/click_targets.h"

namespace twofold {

struct MenuProgram;

// Returns when the player chooses " return to options menu  ".
void ColourMenu(MenuProgram& program);
// The menu's five buttons, which also end the colour editor above them.
ClickTargets ColourMenuTargets();
// All eight step bevels raised: the colour editor's buttons as a repeating wait redraws
// them.
void DrawStepButtonsRaised(MenuProgram& program);

}  // namespace twofold
