// The two hints' tests: the dealt card can be played, or a column's last card can go to
// a foundation. ColumnHeights must be current.
#pragma once

#include "table/table_state.h"

namespace twofold {

bool DealtCardPlayable(const TablePosition& table);
bool OrderedMoveAvailable(const TablePosition& table);

}  // namespace twofold
