/*
 * Deals cards and keeps the dealt pile's picture in step with the table. The table's own functions
 * change the pile; the code here then draws kDealtSlot from Board.
 */
#include "engine/dealing.h"

#include "engine/message_line.h"
#include "engine/program.h"
#include "render/card_drawing.h"
#include "render/deal_button.h"
#include "table/rule_messages.h"
#include "table/undo_history.h"

namespace twofold {

void DealCard(Program& program) {
  TableState& table = program.table;
  PressDealButton(program.machine, program.sprites);
  table.ButtonsDrawn = 0;
  // The card at index kStockSize can still be dealt. Past it the refusal returns before
  // PushHistory, so it adds no undo step.
  if (table.NextStockIndex > kStockSize) {
    ShowRuleMessage(program, kAllCardsDealt);
    return;
  }
  PushHistory(table);
  DealFromStock(table);
  DrawCard(program.machine, program.sprites, kDealtSlot, table.Board[kDealtSlot], false);
  table.TurnAction = 0;
  if (program.observer) program.observer->Moved();
}

void ShowCardsLeft(Program& program) {
  Machine& machine = program.machine;
  machine.SetTextColour(5);
  machine.LocateText(30, 27);
  machine.PrintText("       Cards left:  ");
  // NextStockIndex is the next card to deal: at 1 this prints 64, at 65 it prints 0.
  machine.PrintNumber(65 - program.table.NextStockIndex);
  machine.PrintText("       ");
}

void TakeFromDealtPile(Program& program) {
  ShowDealtPileAnswer(program, TakeFromDealtPile(program.table));
}

void ShowDealtPileAnswer(Program& program, DealtPileAnswer answer) {
  if (answer == DealtPileAnswer::Untouched) return;
  if (answer == DealtPileAnswer::Emptied) SoundBeep(program);
  if (answer == DealtPileAnswer::FoundEmpty) ShowRuleMessage(program, kDealtPileEmpty);
  DrawCard(program.machine, program.sprites, kDealtSlot, program.table.Board[kDealtSlot], false);
}

}  // namespace twofold
