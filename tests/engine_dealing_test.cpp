// Dealing from the stock, the cards-left line, and the dealt pile giving up its top.
#include <gtest/gtest.h>

#include "engine/dealing.h"
#include "table/rule_messages.h"
#include "tests/support/engine_harness.h"

namespace twofold::testing {
namespace {

// Gives each stock place a card that tells its index: places 1 to 52 hold cards 1 to 52, then the
// numbering starts again, so place 53 holds card 1. The tests of a deal can then see from the
// card's number which place it was taken from.
void FillStock(TableState& table) {
  for (int i = 1; i <= kStockSize; ++i) table.StockPile[i] = (i - 1) % 52 + 1;
}

// The card at the old NextStockIndex, here card 2 at place 2, must arrive both in the dealt pile
// and in the board slot that shows its top, and the index then moves on to 3.
TEST(DealCardTest, TurnsTheNextStockCardOntoTheDealtPile) {
  TableFixture table;
  TableState& state = table.program.table;
  FillStock(state);
  state.NextStockIndex = 2;
  state.DealtTopIndex = 0;  // dealing onto an empty pile
  state.ButtonsDrawn = 1;
  table.RunStep([&] { DealCard(table.program); });
  EXPECT_EQ(state.DealtTopIndex, 1);
  EXPECT_EQ(state.DealtPile[1], 2);
  EXPECT_EQ(state.Board[kDealtSlot], 2);
  EXPECT_EQ(state.NextStockIndex, 3);
  EXPECT_EQ(state.TurnAction, 0);
  EXPECT_EQ(state.ButtonsDrawn, 0);
  EXPECT_EQ(state.UndoDepth, 1);
  // The newest undo level is 3 even when the depth is only 1. It holds index 2, not 3, so the
  // snapshot was taken before the deal changed the table.
  EXPECT_EQ(state.UndoHistory[3].NextStockIndex, 2);
  EXPECT_EQ(table.Beeps(), 0);
}

TEST(DealCardTest, AnEmptyStockIsRefusedAndLeavesTheHistoryAlone) {
  TableFixture table;
  TableState& state = table.program.table;
  FillStock(state);
  // One past the last stock place: the cards-left line counts 65 minus this index, which gives 0.
  state.NextStockIndex = 65;
  state.DealtTopIndex = 3;
  state.ButtonsDrawn = 1;
  // Differs from the 0 that a completed deal stores, so the check below shows that a refusal
  // leaves the field untouched.
  state.TurnAction = -1;
  table.RunStep([&] { DealCard(table.program); });
  EXPECT_EQ(MessageLineText(table.program.machine).substr(0, kAllCardsDealt.size()),
            kAllCardsDealt);
  EXPECT_EQ(table.Beeps(), 1);
  EXPECT_EQ(state.UndoDepth, 0);
  EXPECT_EQ(state.NextStockIndex, 65);
  EXPECT_EQ(state.DealtTopIndex, 3);
  EXPECT_EQ(state.TurnAction, -1);
  EXPECT_EQ(state.ButtonsDrawn, 0);  // the pressed button is drawn raised again
}

TEST(CardsLeftLineTest, ShowsTheStockCountWithItsBlanks) {
  TableFixture table;
  table.program.table.NextStockIndex = 2;
  ShowCardsLeft(table.program);
  // 65 - 2 = 63. The compared 31 characters include the blanks on both sides of the number, since
  // these are what wipe out a longer earlier text.
  EXPECT_EQ(TextRow(table.program.machine, 30).substr(26, 31), "       Cards left:   63        ");
  table.program.table.NextStockIndex = 65;
  ShowCardsLeft(table.program);
  // The shorter number leaves nothing of the longer one behind.
  EXPECT_EQ(TextRow(table.program.machine, 30).substr(26, 31), "       Cards left:   0         ");
}

TEST(TakeFromDealtPileTest, TheNextCardBelowBecomesTheTop) {
  TableFixture table;
  TableState& state = table.program.table;
  state.DealtPile[1] = 7;
  state.DealtPile[2] = 8;
  state.DealtTopIndex = 2;
  TakeFromDealtPile(table.program);
  EXPECT_EQ(state.DealtTopIndex, 1);
  // The place given up is cleared to 0, not merely left above the new top index.
  EXPECT_EQ(state.DealtPile[2], 0);
  EXPECT_EQ(state.Board[kDealtSlot], 7);
  EXPECT_EQ(table.Beeps(), 0);
}

// Reaching 0 from index 1 beeps but writes no text, unlike a search through gaps that finds no
// card, which the next test covers.
TEST(TakeFromDealtPileTest, ThePilesLastCardLeavesItEmptyWithABeepAndNoMessage) {
  TableFixture table;
  TableState& state = table.program.table;
  state.DealtPile[1] = 7;
  state.DealtTopIndex = 1;
  TakeFromDealtPile(table.program);
  EXPECT_EQ(state.DealtTopIndex, 0);
  EXPECT_EQ(state.Board[kDealtSlot], 0);
  EXPECT_EQ(table.Beeps(), 1);
  EXPECT_EQ(MessageLineText(table.program.machine).find_first_not_of(' '), std::string::npos);
}

// Places 3 and 2 hold 0, so the search goes down from 4 to the 9 at place 1. In the second half
// there is no card below place 3, and the count falls to 0 with the message.
TEST(TakeFromDealtPileTest, GapsBelowTheTopAreSkippedAndAnEmptyPileSaysSo) {
  TableFixture table;
  TableState& state = table.program.table;
  // A pile read from a file: zeros below the top.
  state.DealtPile[1] = 9;
  state.DealtPile[4] = 12;
  state.DealtTopIndex = 4;
  TakeFromDealtPile(table.program);
  EXPECT_EQ(state.DealtTopIndex, 1);
  EXPECT_EQ(state.Board[kDealtSlot], 9);
  state.DealtPile = {};
  state.DealtPile[3] = 12;
  state.DealtTopIndex = 3;
  TakeFromDealtPile(table.program);
  EXPECT_EQ(state.DealtTopIndex, 0);
  EXPECT_EQ(state.Board[kDealtSlot], 0);
  EXPECT_EQ(MessageLineText(table.program.machine).substr(0, kDealtPileEmpty.size()),
            kDealtPileEmpty);
}

TEST(TakeFromDealtPileTest, ACardPlayedFromAnEmptyCountedPileNeverIndexesBelowZero) {
  // A file may show a card in slot 129 while its dealt count is 0.
  TableFixture table;
  TableState& state = table.program.table;
  // One step down from here would be -1; the count has to stay 0 while the shown card is still
  // removed from the board.
  state.DealtTopIndex = 0;
  state.Board[kDealtSlot] = 5;
  TakeFromDealtPile(table.program);
  EXPECT_EQ(state.DealtTopIndex, 0);
  EXPECT_EQ(state.Board[kDealtSlot], 0);
}

}  // namespace
}  // namespace twofold::testing
