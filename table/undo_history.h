// The three stored levels of "Go Back": pushed before every deal and move, the newest
// taken back by "Go Back".
#pragma once

#include "table/table_state.h"

namespace twofold {

// Level 3 takes the current state, level 2 the old level 3, level 1 the old level 2.
void PushHistory(TableState& table);
// With UndoDepth above 0: the newest level comes back (the oldest keeps its value), the
// dealt pile's top is shown again and UndoDepth goes down by one.
void TakeBackNewestLevel(TableState& table);

}  // namespace twofold
