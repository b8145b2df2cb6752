// Every move the game allows from a state, and the foundation moves that can never
// cost the win.
#pragma once

#include <optional>
#include <vector>

#include "solver/moves.h"
#include "solver/search_state.h"

namespace twofold::solver {

// Appends the moves to search: a column's last card to a foundation, a run from a
// column's end to a column, and the dealt pile's top to a foundation or a column after
// none, one or more deals. Of the empty columns only the first is offered as a target,
// since they are interchangeable; a column moved whole into an empty column changes
// nothing and is left out. A run goes to a foundation as its cards one by one, which
// is what the game does with it.
//
// A deal is never searched by itself. A deal changes only the stock and the dealt
// pile, so in any winning line a deal followed by a move that leaves the dealt pile
// alone can swap places with that move, and the state after both is the same; so every
// winning line can be reordered until each deal is followed by another deal or by a
// move of the dealt pile's top, and the line never ends in a deal. Searching deals
// only as the run-up to playing the top loses no win.
void GenerateMoves(const SearchState& state, std::vector<Move>& out);

// A foundation move that never loses a won game, when there is one.
//
// A card of rank r whose suit has both foundations built to r - 1 (so both copies of
// its rank below are played), and every Ace, can only ever serve on the tableau as the
// base for its suit's card of rank r - 1, and none is left; nothing can cover it, so it
// stays the last card of its column (or the dealt pile's top) until it moves. Take any
// winning line from the state: with the card played first, the same line with the
// card's own moves left out is legal all along. Each other position in it has the card
// missing from a column's end or from the dealt pile, which frees what it covered and
// never breaks the free-column rule, the 12-row limit or a suit's foundation; the
// other copy of the card still finds a foundation built to r - 1 when it comes; and at
// the end each column is still one run. So the state with the move made is won
// whenever the state before was, and the move is made at once, without branching.
//
// So is a card of rank r onto its suit's higher foundation built to r - 1 when the
// lower one is built to r - 2. One card could still want it as a base: the last copy of
// rank r - 1, which the lower foundation waits for and cannot pass without. Whenever a
// winning line puts that copy below a card of rank r, the same line with the card
// played first puts it on the lower foundation instead, which takes it then as it would
// take it at any time; nothing would have gone below it, since both copies of r - 2 are
// played. Every run the line moves with either card at its end moves without them,
// which asks no more of the free-column rule or the 12-row limit.
std::optional<Move> SafeFoundationMove(const SearchState& state);

}  // namespace twofold::solver
