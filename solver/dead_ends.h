// States that can never be won, found without searching them: a card on the dealt
// pile that can never come off it.
#pragma once

#include "solver/search_state.h"

namespace twofold::solver {

// True only when the state is lost: some card of the dealt pile can never be played,
// so the pile can never be emptied.
//
// A card of the dealt pile leaves it only after every card above it and before any
// card below it, which stay out of reach till then. It leaves onto a foundation built
// to the rank below it, below a copy of its suit's next higher card at a column's end,
// or into an empty column. At hand count the stock (it comes out above the card), the
// pile's cards above it, and each run of the tableau once every run below it in its
// column can leave: below a copy of its top's next higher card with nothing below it,
// or onto a foundation built from cards at hand. As long as no column is empty a run
// leaves no other way, so when no column can empty either, a card that fits neither a
// foundation nor such a copy is there for good; a column that can empty ends the test
// with "not stuck". Counting more at hand than could be had at once only ever says
// "not stuck" too often, never "stuck" wrongly.
bool DealtPileIsStuck(const SearchState& state);

// True only when the state is lost: no column can ever be emptied, and some column
// holds a run that can never leave below a card it does not continue, so that column
// can never become one run. (With no empty column ever, a run leaves only below a
// copy of its top's next higher card or onto a foundation; counting every card of the
// stock and the dealt pile at hand, and each run of the tableau once everything below
// it can leave, says yes too often, never no.)
bool SomeColumnStaysUnordered(const SearchState& state);

}  // namespace twofold::solver
