// Runs of cards: a run to a foundation card by card, its refusal, the rest of a run
// following its top card, and a run too long for the screen taken back.
#include <gtest/gtest.h>

#include "engine/card_move.h"
#include "engine/undo.h"
#include "table/rule_messages.h"
#include "table/undo_history.h"
#include "tests/support/engine_harness.h"

namespace twofold::testing {
namespace {

void SelectAndTarget(TableFixture& table, int sourceSlot, int targetSlot) {
  table.host.ClickSlot(targetSlot);
  table.RunStep([&] {
    BandPair band = PointerBand(SlotCell(sourceSlot));
    band.row = ClampToColumn(band, table.program.table.ColumnHeights);
    MoveFromClick(table.program, band);
  });
}

TEST(RunToFoundationTest, PlaysFromTheLastCardUpAndShowsTheTop) {
  TableFixture table;
  table.Column(1, {4, 3, 2});
  table.Column(2, {30});
  table.program.table.Board[121] = 1;
  table.DrawBoard();
  SelectAndTarget(table, 1, 121);
  const TableState& state = table.program.table;
  EXPECT_EQ(state.Board[121], 4);
  EXPECT_EQ(state.Board[1], 0);
  EXPECT_EQ(state.Board[11], 0);
  EXPECT_EQ(state.Board[21], 0);
  EXPECT_EQ(state.TurnAction, 1);
  EXPECT_EQ(table.Beeps(), 0);
}

TEST(RunToFoundationTest, RefusalKeepsTheSelectionOnTheRunsTop) {
  TableFixture table;
  table.Column(1, {4, 3, 2});
  table.program.table.Board[121] = 40;  // the Ace of spades
  table.Column(2, {5});
  table.DrawBoard();
  table.host.ClickSlot(121);  // wrong suit, no beep
  table.host.ClickSlot(2);    // then the 4 goes below the 5 of hearts, its run with it
  table.RunStep([&] { MoveFromClick(table.program, {1, 1}); });
  const TableState& state = table.program.table;
  EXPECT_EQ(table.Beeps(), 0);
  EXPECT_EQ(state.Board[121], 40);
  EXPECT_EQ(state.Board[12], 4);
  EXPECT_EQ(state.Board[22], 3);
  EXPECT_EQ(state.Board[32], 2);
  EXPECT_EQ(state.Board[1], 0);
  EXPECT_EQ(state.Board[21], 0);
}

TEST(RestOfRunTest, FollowsItsTopCardToAnotherColumn) {
  TableFixture table;
  table.Column(1, {30, 9, 8, 7});  // the 4 of clubs, then 9-8-7 of hearts
  table.Column(2, {10});
  for (int column = 3; column <= 8; ++column) table.Column(column, {52});
  table.DrawBoard();
  SelectAndTarget(table, 11, 2);
  const TableState& state = table.program.table;
  EXPECT_EQ(state.Board[12], 9);
  EXPECT_EQ(state.Board[22], 8);
  EXPECT_EQ(state.Board[32], 7);
  EXPECT_EQ(state.Board[1], 30);
  EXPECT_EQ(state.Board[11], 0);
  EXPECT_EQ(state.Board[31], 0);
}

TEST(RestOfRunTest, ARunPastRowTwelveIsTakenBackCompletely) {
  TableFixture table;
  TableState& state = table.program.table;
  // Column 2 reaches row 8 and ends with the 7 of spades; column 1 holds 6-5-4-3-2 of
  // spades; three columns are empty.
  table.Column(1, {45, 44, 43, 42, 41});
  table.Column(2, {20, 20, 20, 20, 20, 20, 20, 46});
  for (int column = 3; column <= 7; ++column) table.Column(column, {13});
  table.DrawBoard();
  state.LastAction = 1;
  state.FullRedrawOnUndo = 1;
  for (int level = 0; level < 3; ++level) PushHistory(state);
  const BoardArray before = state.Board;
  state.TurnAction = -1;
  state.ButtonsDrawn = 1;
  SelectAndTarget(table, 1, 72);
  EXPECT_EQ(MessageLineText(table.program.machine).substr(0, kStackTooLarge.size()),
            kStackTooLarge);
  EXPECT_EQ(table.Beeps(), 1);
  EXPECT_EQ(state.Board, before);
  EXPECT_EQ(state.UndoDepth, 2);  // the push lost the oldest level
  EXPECT_EQ(state.TurnAction, -1);
  EXPECT_EQ(state.ButtonsDrawn, 0);
  EXPECT_EQ(state.GameWon, 0);
  // The whole table was repainted as before the move: column 1's run is back on screen.
  TableFixture fresh;
  fresh.program.table.Board = before;
  fresh.DrawBoard();
  const auto& shown = table.program.machine.page().pixels;
  const auto& expected = fresh.program.machine.page().pixels;
  EXPECT_TRUE(std::equal(shown.begin(), shown.begin() + kPageWidth * 440, expected.begin()));
}

}  // namespace
}  // namespace twofold::testing
