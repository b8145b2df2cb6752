// A move of a line in words a player can follow at the table, as --moves, --hint and
// the comments of a script give them: "8♥ from column 3 onto 9♥ in column 7",
// "deal (61 left)", "A♠ to the ordered area".
#pragma once

#include <cstdint>
#include <string>

#include "tools/solve/line_walk.h"

namespace twofold::solve {

enum class CardWords : uint8_t {
  Symbols,  // "8♥": for a terminal that shows UTF-8
  Plain,    // "8 of hearts": for any other, and for files
};

// The words the terminal on standard output can show.
CardWords TerminalCardWords();

std::string CardInWords(int card, CardWords style);

std::string MoveInWords(const WalkedMove& move, CardWords style);

}  // namespace twofold::solve
