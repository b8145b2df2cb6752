// "Go Back": the three levels, what is restored, and how much is repainted.
#include <gtest/gtest.h>

#include "engine/undo.h"
#include "table/undo_history.h"
#include "tests/support/engine_harness.h"

namespace twofold::testing {
namespace {

constexpr int kMarkX = 200;  // a pixel of the tableau area that no card covers here
constexpr int kMarkY = 300;

// Derives every field from one number, so a restored state can be recognised and a field left
// behind shows up. Marker 2 gives card 2, stock index 3, top index 2 and last action 0.
void SetPosition(TableState& state, int marker) {
  state.Board[1] = marker;
  state.NextStockIndex = marker + 1;
  state.DealtTopIndex = marker % 3;
  state.DealtPile[1] = marker;
  state.TurnAction = -1;
  state.LastAction = marker % 2;
}

// Level 3 holds the newest state and level 1 the oldest. The fourth push drops marker 1 and moves
// the others down a level, while the depth stays at 3.
TEST(PushHistoryTest, KeepsTheThreeNewestStatesAndCountsToThree) {
  TableState state;
  for (int marker = 1; marker <= 4; ++marker) {
    SetPosition(state, marker);
    PushHistory(state);
  }
  EXPECT_EQ(state.UndoDepth, 3);
  EXPECT_EQ(state.UndoHistory[1].Board[1], 2);
  EXPECT_EQ(state.UndoHistory[2].Board[1], 3);
  EXPECT_EQ(state.UndoHistory[3].Board[1], 4);
  EXPECT_EQ(state.UndoHistory[3].NextStockIndex, 5);
  EXPECT_EQ(state.UndoHistory[3].DealtPile[1], 4);
  EXPECT_EQ(state.UndoHistory[3].LastAction, 0);
}

TEST(GoBackTest, ThreeStepsRestoreNewestFirstAndAFourthOnlyClearsTheButton) {
  TableFixture table;
  TableState& state = table.program.table;
  for (int marker = 1; marker <= 3; ++marker) {
    SetPosition(state, marker);
    PushHistory(state);
  }
  // This position is never pushed, so the first step back has to replace it with marker 3.
  SetPosition(state, 9);
  for (int expected = 3; expected >= 1; --expected) {
    table.RunStep([&] { GoBack(table.program); });
    EXPECT_EQ(state.Board[1], expected);
    EXPECT_EQ(state.NextStockIndex, expected + 1);
    EXPECT_EQ(state.DealtTopIndex, expected % 3);
    EXPECT_EQ(state.LastAction, expected % 2);
    // SetPosition never writes the dealt slot, so GoBack must refill it from the restored pile:
    // for marker 1 it has to show DealtPile[1], which is 1.
    EXPECT_EQ(state.Board[kDealtSlot], state.DealtPile[state.DealtTopIndex]);
  }
  EXPECT_EQ(state.UndoDepth, 0);
  // Paints over the button's place, so that the black pixel read below can only come from GoBack
  // clearing it.
  table.program.machine.FillBox(0, 444, 80, 467, 9);
  table.RunStep([&] { GoBack(table.program); });
  EXPECT_EQ(state.Board[1], 1);
  EXPECT_EQ(state.UndoDepth, 0);
  EXPECT_EQ(table.program.machine.GetPixel(40, 455), 0);
}

// A step back moves the levels up by one, so the next state to restore is in level 3 again. Level
// 1 keeps its old content and is then a mere copy; UndoDepth, not the levels, tells how many steps
// are left.
TEST(GoBackTest, AfterOneStepTheLevelsHoldTheOldOnesOneAndTwo) {
  TableFixture table;
  TableState& s = table.program.table;
  for (int marker = 1; marker <= 3; ++marker) {
    SetPosition(s, marker);
    PushHistory(s);
  }
  table.RunStep([&] { GoBack(table.program); });
  EXPECT_EQ(s.UndoHistory[1].Board[1], 1);
  EXPECT_EQ(s.UndoHistory[2].Board[1], 1);
  EXPECT_EQ(s.UndoHistory[3].Board[1], 2);
}

TEST(GoBackTest, AfterADealOnlyTheDealtPileIsRepainted) {
  for (const int fullRedraw : {0, 1}) {
    TableFixture table;
    TableState& state = table.program.table;
    state.Board[1] = 13;
    state.NextStockIndex = 2;
    PushHistory(state);
    // Set after the push, so it is the flag's value at the time of the step that decides how much
    // is repainted. The mark survives with 0 and is wiped with 1.
    state.FullRedrawOnUndo = fullRedraw;
    table.program.machine.SetPixel(kMarkX, kMarkY, 9);
    table.RunStep([&] { GoBack(table.program); });
    EXPECT_EQ(table.program.machine.GetPixel(kMarkX, kMarkY), fullRedraw == 1 ? 0 : 9);
    // The dealt pile's place is cleared either way.
    EXPECT_EQ(table.program.machine.GetPixel(520, 400), 0);
  }
}

}  // namespace
}  // namespace twofold::testing
