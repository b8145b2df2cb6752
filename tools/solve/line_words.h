// A winning line told in words on a terminal: every move numbered, one a line (--moves),
// or only the first move (--hint).
#pragma once

#include <string>
#include <vector>

#include "solver/moves.h"
#include "solver/position.h"
#include "tools/solve/move_words.h"

namespace twofold::solve {

// "1. ...\n2. ...\n" for the whole line.
std::string NumberedMoves(const solver::Position& start, const std::vector<solver::Move>& line,
                          CardWords style);

// "Next: ..." for the line's first move.
std::string FirstMove(const solver::Position& start, const std::vector<solver::Move>& line,
                      CardWords style);

}  // namespace twofold::solve
