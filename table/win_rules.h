// The end of a game: the win test, and the automatic finish's choice of the next card
// for a foundation.
#pragma once

#include <optional>

#include "table/table_state.h"

namespace twofold {

// The stock and the dealt pile are empty and every column is one descending run of one
// suit.
bool IsWon(const GamePosition& table);

int TableauSum(const BoardArray& board);

struct FinishStep {
  int card = 0;
  int from = 0;        // a tableau slot
  int foundation = 0;  // 121-128
};

// Plays the first uncovered tableau card, from slot 1 on, that fits a foundation (the
// first of 121-128 that takes it); nothing, changing nothing, when none does.
std::optional<FinishStep> PlayOneFinishCard(BoardArray& board);

}  // namespace twofold
