// The win test after a move and the automatic finish.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/win.h"
#include "tests/support/engine_harness.h"

namespace twofold::testing {
namespace {

// One position for the win test. Each column number maps to its cards from the top row down. Cards
// are numbered in suits of 13, so 1 to 13 are hearts, 14 is the Ace of diamonds and 40 the Ace of
// spades.
struct WinCase {
  const char* name;
  std::map<int, std::vector<int>> columns;
  int nextStockIndex;
  int dealtTop;  // the dealt pile's only card, 0 for none
  bool won;
};

class CheckForWinTest : public ::testing::TestWithParam<WinCase> {};

TEST_P(CheckForWinTest, PassesOnlyOnEmptyPilesAndOneRunPerColumn) {
  const WinCase& c = GetParam();
  TableState state;
  for (const auto& [column, cards] : c.columns) {
    // Rows lie ten slots apart: the second card of column 4 goes to slot 14, the twelfth card of
    // column 1 to slot 111.
    for (size_t i = 0; i < cards.size(); ++i) state.Board[column + 10 * i] = cards[i];
  }
  state.NextStockIndex = c.nextStockIndex;
  state.DealtPile[1] = c.dealtTop;
  state.DealtTopIndex = c.dealtTop != 0 ? 1 : 0;
  // The result is given twice, as the return value and in GameWon, and the two must agree.
  EXPECT_EQ(CheckForWin(state), c.won);
  EXPECT_EQ(state.GameWon, c.won ? 1 : 0);
}

// A stock index of 65 means no card is left, 64 that one is. The two refused columns test
// different halves of the run rule: 5 over 30 falls by one rank but changes suit, and 14 over 13
// falls by one in number but crosses from diamonds to hearts. A run need not start at a King or
// reach an Ace, as 13-12-11 and the lone 27 show.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckForWinTest,
    ::testing::Values(
        WinCase{"EmptyTable", {}, 65, 0, true},
        WinCase{"OneRunPerColumn", {{1, {13, 12, 11}}, {4, {52, 51}}, {10, {27}}}, 65, 0, true},
        WinCase{"OneCardLeftInTheStock", {{1, {13}}}, 64, 0, false},
        WinCase{"OneCardOnTheDealtPile", {}, 65, 7, false},
        WinCase{"FiveOfHeartsOverFourOfClubs", {{1, {5, 30}}}, 65, 0, false},
        WinCase{"AceOfDiamondsOverKingOfHearts", {{1, {14, 13}}}, 65, 0, false},
        WinCase{
            "FullColumnOfOneSuit", {{1, {13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}}}, 65, 0, true}),
    [](const ::testing::TestParamInfo<WinCase>& testCase) {
      // The name becomes part of the test's name, so it must be unique and may hold no blanks or
      // punctuation.
      return std::string(testCase.param.name);
    });

// Two hearts piles are open at once, so the suit alone does not decide: each card must find the
// pile whose top is exactly one lower.
TEST(AutoFinishTest, PlaysOntoTheFirstFoundationOneRankLower) {
  TableFixture table;
  TableState& state = table.program.table;
  state.Board[121] = 3;  // the 3 of hearts
  state.Board[122] = 5;  // the 5 of hearts
  state.Board[1] = 6;    // the 6 goes onto 122
  state.Board[2] = 4;    // the 4 onto 121
  state.Board[3] = 40;   // an Ace of spades: the first empty foundation, 123
  state.Board[13] = 0;
  table.DrawBoard();
  AutoFinish(table.program);
  EXPECT_EQ(state.Board[121], 4);
  EXPECT_EQ(state.Board[122], 6);
  EXPECT_EQ(state.Board[123], 40);
  for (int slot = 1; slot <= 120; ++slot) EXPECT_EQ(state.Board[slot], 0) << slot;
}

TEST(AutoFinishTest, PlaysAWholeColumnFromItsEnd) {
  TableFixture table;
  TableState& state = table.program.table;
  table.Column(1, {
                      13,
                      12,
                      11,
                      10,
                      9,
                      8,
                      7,
                      6,
                      5,
                      4,
                      3,
                      2,
                  });
  // The Ace has to open foundation 121 before anything in column 1 can move. Then the column is
  // played from its last card, the 2 in slot 111, up to the King in slot 1.
  table.Column(2, {1});
  state.Board[125] = 13;  // a complete pile never takes a card
  table.DrawBoard();
  AutoFinish(table.program);
  EXPECT_EQ(state.Board[121], 13);
  EXPECT_EQ(state.Board[125], 13);
  EXPECT_EQ(state.Board[1], 0);
}

// The Ace of diamonds opens 121, and after that no card fits. The call must return here with the 2
// still in its column; a loop that waited for an empty table would never end.
TEST(AutoFinishTest, StopsWhenAWholeScanFindsNothingPlayable) {
  // A position from a file with the hearts' Ace missing: the 2 can never be played.
  TableFixture table;
  TableState& state = table.program.table;
  state.Board[1] = 2;
  state.Board[2] = 14;
  table.DrawBoard();
  AutoFinish(table.program);
  EXPECT_EQ(state.Board[121], 14);
  EXPECT_EQ(state.Board[1], 2);
  EXPECT_EQ(state.Board[2], 0);
}

}  // namespace
}  // namespace twofold::testing
