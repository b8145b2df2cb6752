// "Go Back": three stored levels of the table, pushed before every deal and move.
#pragma once

namespace twofold {

struct Program;
struct TableState;

void PushHistory(TableState& table);
// Restores the newest level and repaints the whole table (FullRedrawOnUndo 1) or only
// the dealt pile; with nothing left to restore it only removes the button.
void GoBack(Program& program);

}  // namespace twofold
