// The colour menu and the live colour editor.
#pragma once

namespace twofold {

struct MenuProgram;

// Returns when the player chooses " return to options menu  ".
void ColourMenu(MenuProgram& program);
// All eight step bevels raised: the colour editor's buttons as a repeating wait redraws
// them.
void DrawStepButtonsRaised(MenuProgram& program);

}  // namespace twofold
