// The colour menu and the live colour editor.
#pragma once

namespace twofold {

struct Program;

// Returns when the player chooses " return to options menu  ".
void ColourMenu(Program& program);
// The input wait's redraw in its colour-step mode: all eight step bevels raised.
void DrawStepButtonsRaised(Program& program);

}  // namespace twofold
