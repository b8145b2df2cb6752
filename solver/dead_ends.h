// States that can never be won, found without searching them: a card on the dealt
// pile that can never come off it.
#pragma once

#include "solver/search_state.h"

namespace twofold::solver {

// True only when the state is lost: some card of the dealt pile can never be played,
// so the pile can never be emptied.
//
// A card on the dealt pile leaves it only after every card above it and before any
// card below it. So the cards below it are out of reach until then, and it can leave
// only (a) onto a foundation built to the rank below it, which takes one copy of each
// rank between the foundation's height and that rank from outside the foundations and
// outside the pile below the card; (b) below a copy of its suit's next higher card on
// the tableau, which needs such a copy outside the foundations and outside the pile
// below it (there is none above a King); or (c) into an empty column. When no column is
// empty, the first column to empty loses every card it holds now, each run of it
// (its longest stretches of one suit in order) going away as one: its top card below a
// copy of its next higher card held neither by the foundations, the pile below the
// card nor the column itself, or the run onto a foundation as in (a). If none of this
// is possible even with every other card at hand, the card is there for good.
bool DealtPileIsStuck(const SearchState& state);

// True only when the state is lost: no column can ever be emptied, and some column
// holds a run that can never leave below a card it does not continue, so that column
// can never become one run. (With no empty column ever, a run leaves only below a
// copy of its top's next higher card or onto a foundation; counting every card of the
// stock and the dealt pile at hand, and each run of the tableau once everything below
// it can leave, says yes too often, never no.)
bool SomeColumnStaysUnordered(const SearchState& state);

}  // namespace twofold::solver
