// The stock and the dealt pile: dealing a card, the cards-left line, and the pile
// giving up its top card after it was played.
#pragma once

#include "table/move_execution.h"

namespace twofold {

struct Program;

// The deal button was clicked: shows it pressed, then deals one card (or refuses when
// the stock is empty).
void DealCard(Program& program);
// Row 30: "       Cards left:  " and the number.
void ShowCardsLeft(Program& program);
// After the dealt pile's top card went to the tableau or a foundation: its new top shown,
// with a beep when it gave up its last card.
void TakeFromDealtPile(Program& program);
// What the table's pile did, shown.
void ShowDealtPileAnswer(Program& program, DealtPileAnswer answer);

}  // namespace twofold
