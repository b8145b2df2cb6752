// The replay script's clicks of a move, as a player makes it: one on the card (or the
// dealt pile), one where it goes; one on the deal button for a deal.
#pragma once

#include <string>

#include "tools/solve/line_walk.h"

namespace twofold::solve {

// A move's fromRow of 0 names the column's last card, wherever it lies: the click goes
// below it, which the game takes as that card.
std::string MoveClicks(const WalkedMove& move);

}  // namespace twofold::solve
