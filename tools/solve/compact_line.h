// A line of play in the game's own terms, as the player's clicks make it, and its
// compact text (about two characters a move), which a checker replays through the game
// without the solver:
//
//   +            a deal from the stock (the deal button)
//   FROM TO      a card picked up and put down
//   FROM: p      the dealt pile's top
//         0-9    the last card of column 1-10
//         0-9 A-L  the run from row 1-12 of column 1-10 (a run of more than one card)
//   TO:   0-9    column 1-10
//         a-h    foundation slot 1-8 (slots 121-128, left to right, top row first)
//
// For instance "+p3" deals a card and puts it on column 4, "4b" puts column 5's last
// card on foundation slot 2 and "2D5" moves the run from row 4 of column 3 to column 6.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "solver/moves.h"
#include "solver/position.h"
#include "tools/solve/line_walk.h"

namespace twofold::solve {

// The solver's line, from the position it was found from, as the player plays it:
// each card to the place of the ordered area the game takes it on.
std::string CompactLine(const solver::Position& start, const std::vector<solver::Move>& line);

// The moves of a compact line, or what is wrong with it. A move from a column's last
// card has fromRow 0; the kinds follow from where each move goes.
std::variant<std::vector<WalkedMove>, std::string> ParseCompactLine(std::string_view text);
// Empty when the text is a compact line, else what is wrong with it.
std::string CompactLineProblem(std::string_view text);
// How many moves a compact line holds (a deal counts as one).
size_t CompactLineMoves(std::string_view text);

}  // namespace twofold::solve
