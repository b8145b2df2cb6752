#include "engine/dealing.h"

#include "engine/message_line.h"
#include "engine/program.h"
#include "engine/undo.h"
#include "render/card_drawing.h"
#include "render/deal_button.h"
#include "table/rule_messages.h"

namespace twofold {

void DealCard(Program& program) {
  TableState& table = program.table;
  PressDealButton(program.machine, program.sprites);
  table.ButtonsDrawn = 0;
  if (table.NextStockIndex > kStockSize) {
    ShowRuleMessage(program, kAllCardsDealt);
    return;
  }
  PushHistory(table);
  const int card = table.StockPile[table.NextStockIndex];
  ++table.NextStockIndex;
  ++table.DealtTopIndex;
  table.DealtPile[table.DealtTopIndex] = card;
  table.Board[kDealtSlot] = card;
  DrawCard(program.machine, program.sprites, kDealtSlot, card, false);
  table.TurnAction = 0;
  if (program.observer) program.observer->Moved();
}

void ShowCardsLeft(Program& program) {
  Machine& machine = program.machine;
  machine.SetTextColour(5);
  machine.LocateText(30, 27);
  machine.PrintText("       Cards left:  ");
  machine.PrintNumber(65 - program.table.NextStockIndex);
  machine.PrintText("       ");
}

void TakeFromDealtPile(Program& program) {
  TableState& table = program.table;
  PileArray& pile = table.DealtPile;
  int card = 0;
  pile[table.DealtTopIndex] = 0;
  --table.DealtTopIndex;
  if (table.DealtTopIndex <= 0) {
    table.DealtTopIndex = 0;
    SoundBeep(program);
  } else {
    while (pile[table.DealtTopIndex] == 0) {
      --table.DealtTopIndex;
      if (table.DealtTopIndex == 0) {
        ShowRuleMessage(program, kDealtPileEmpty);
        break;
      }
    }
    card = pile[table.DealtTopIndex];
  }
  table.Board[kDealtSlot] = card;
  DrawCard(program.machine, program.sprites, kDealtSlot, card, false);
}

}  // namespace twofold
