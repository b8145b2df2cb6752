// The paged viewer of the help text "readme.cnv".
#pragma once

namespace twofold {

struct Program;

// Returns after "game", with the settings loaded again and the screen not cleared.
void HelpViewer(Program& program);
// The page buttons for a ButtonLayout (the input wait's help-page mode draws them).
void DrawPageButtons(Program& program, int buttonLayout);

}  // namespace twofold
