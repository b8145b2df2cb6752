// The end of a game: the win test after every completed move, and the automatic
// finish that plays the remaining tableau cards to the foundations.
#pragma once

#include "engine/turn_loop.h"

namespace twofold {

struct Program;
struct TableState;

// Sets and returns GameWon: the stock and the dealt pile are empty and every column is
// one descending run of one suit.
bool CheckForWin(TableState& table);
// Plays every tableau card it can to the foundations, card by card; stops when a whole
// scan finds nothing playable, so a position that breaks the two-deck count still ends.
void AutoFinish(Program& program);
// After a winning move: saves the position, finishes it, celebrates, brings the
// background back and opens the options menu in its after-a-win form.
TurnEnd WinSequence(Program& program);

}  // namespace twofold
