// "Go Back": the newest stored level of the table taken back (table/undo_history.h) and
// the table repainted.
#pragma once

namespace twofold {

struct Program;

// Restores the newest level and repaints the whole table (FullRedrawOnUndo 1) or only
// the dealt pile; with nothing left to restore it only removes the button.
void GoBack(Program& program);

}  // namespace twofold
