// The places of the table a click means something at, for the keyboard layer: every
// card of each tableau column (an empty column's first place), the foundations, the
// dealt pile, the deal button, "Go Back" while it shows and "Options".
#pragma once

#include "screen/click_targets.h"
#include "table/table_state.h"

namespace twofold {

// Ten lanes for the tableau columns, from the top card down, each landing on its last
// card ("Go Back" below the first); then the left foundations with the dealt pile below
// them, landing on the pile; then the right foundations, the deal button and "Options",
// landing on the deal button. Each place lies where a click selects it.
ClickTargets TableTargets(const TableState& table);

}  // namespace twofold
