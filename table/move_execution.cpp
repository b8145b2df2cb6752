/*
 * Changes the table as a checked plan says and keeps the board's dealt slot in step with the dealt
 * pile. A move first places the plan's own cards, then lets the rest of a run follow, and last
 * uncovers the next dealt card if the top one was played. Dealing from the stock is the reverse:
 * it puts a card on that pile.
 */
#include "table/move_execution.h"

namespace twofold {

namespace {

void Record(MoveSteps& steps, int card, int from, int to) {
  steps.cards[steps.count] = {card, from, to};
  ++steps.count;
}

}  // namespace

MoveSteps ExecuteMovePlan(TablePosition& table, const MovePlan& plan) {
  MoveSteps steps;
  BoardArray& board = table.Board;
  int source = plan.movingSlot;
  // Each card of a run lands on the same foundation slot and covers the one before, so the chosen
  // card, moved last, ends on top.
  for (int i = 0; i <= plan.cardsAbove; ++i) {
    const int card = board[source];
    board[source] = 0;
    board[plan.targetSlot] = card;
    Record(steps, card, source, plan.targetSlot);
    if (plan.cardsAbove > 0) source = SlotAbove(source);
  }
  // The loop stepped one slot too far up; this returns to the chosen card. The slots below it are
  // already empty, so nothing follows a run sent to a foundation.
  if (plan.cardsAbove > 0) source = SlotBelow(source);
  if (HasSlotBelow(source)) {
    // The rest of the run follows, top to bottom; in place, as the game moves it, so a
    // run sent below its own column (Esc) chases itself down to row 12.
    int from = SlotBelow(source);
    int to = SlotBelow(plan.targetSlot);
    while (IsTableau(from) && board[from] > 0) {
      // Tested before the card is lifted, so it stays where it was and steps holds only the moves
      // really made.
      if (to >= kFirstFoundation) {
        steps.tooLong = true;
        return steps;
      }
      const int card = board[from];
      board[to] = card;
      board[from] = 0;
      Record(steps, card, from, to);
      from = SlotBelow(from);
      to = SlotBelow(to);
    }
  }
  if (source == kDealtSlot) steps.dealtPile = TakeFromDealtPile(table);
  return steps;
}

DealtPileAnswer TakeFromDealtPile(TablePosition& table) {
  PileArray& pile = table.DealtPile;
  DealtPileAnswer answer = DealtPileAnswer::NextCard;
  pile[table.DealtTopIndex] = 0;
  --table.DealtTopIndex;
  if (table.DealtTopIndex <= 0) {
    table.DealtTopIndex = 0;
    answer = DealtPileAnswer::Emptied;
  } else {
    // Empty entries are skipped: with 7, 0, 9 on the pile, playing the 9 leaves a count of 1 and
    // shows the 7.
    while (pile[table.DealtTopIndex] == 0) {
      --table.DealtTopIndex;
      if (table.DealtTopIndex == 0) {
        answer = DealtPileAnswer::FoundEmpty;
        break;
      }
    }
  }
  // With a count of 0 this reads entry 0, which must hold 0 for the slot to show as empty.
  table.Board[kDealtSlot] = pile[table.DealtTopIndex];
  return answer;
}

bool DealFromStock(TablePosition& table) {
  if (table.NextStockIndex > kStockSize) return false;
  const int card = table.StockPile[table.NextStockIndex];
  ++table.NextStockIndex;
  // The stock loses a card as the dealt pile gains one, so their sum, at most kStockSize, stays
  // the same and the pile cannot overflow.
  ++table.DealtTopIndex;
  table.DealtPile[table.DealtTopIndex] = card;
  table.Board[kDealtSlot] = card;
  return true;
}

}  // namespace twofold
