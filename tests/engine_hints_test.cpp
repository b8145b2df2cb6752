// The two hints before each click.
#include <gtest/gtest.h>

#include "engine/hints.h"
#include "table/hint_rules.h"
#include "table/rule_messages.h"
#include "tests/support/engine_harness.h"

namespace twofold::testing {
namespace {

// One position and the two answers expected for it. Cards are numbered 13 to a suit, Ace to King,
// so 1, 14, 27 and 40 are the Aces and 13 is a King; 0 means no card.
struct HintCase {
  const char* name;
  int dealt;
  int columnCard;  // the last card of column 1 (0: all columns empty)
  int foundationTop;
  bool playableDeal;
  bool orderedMove;
};

class HintTest : public ::testing::TestWithParam<HintCase> {};

// Only column 1 and the first foundation are filled, so the other columns and foundations are
// empty in each case.
TEST_P(HintTest, FindsWhatIsPlayable) {
  const HintCase& c = GetParam();
  TableState state;
  state.Board[kDealtSlot] = c.dealt;
  state.Board[1] = c.columnCard;
  state.Board[121] = c.foundationTop;
  // The board was written directly, so the column heights must be brought into line with it before
  // the rules are asked.
  RecomputeColumnHeights(state);
  EXPECT_EQ(DealtCardPlayable(state), c.playableDeal);
  EXPECT_EQ(OrderedMoveAvailable(state), c.orderedMove);
}

// The cases sit where plain number arithmetic would mislead. 14 follows 13 but is the next suit's
// Ace, so it takes no King; 1 follows 0, yet an empty dealt pile plays nothing. 19 is a 6 like
// card 6, but of another suit than the 5.
INSTANTIATE_TEST_SUITE_P(
    Hints, HintTest,
    ::testing::Values(HintCase{"DealtCardBelowItsNextRank", 5, 6, 0, true, false},
                      HintCase{"DealtCardOfAnotherSuit", 5, 19, 0, false, false},
                      HintCase{"DealtKingNeverThroughAColumn", 13, 14, 0, false, true},
                      HintCase{"DealtKingOnItsQueen", 13, 0, 12, true, false},
                      HintCase{"DealtAce", 27, 0, 0, true, false},
                      HintCase{"EmptyDealtPile", 0, 1, 0, false, true},
                      HintCase{"ColumnCardOnFoundation", 0, 34, 33, false, true},
                      HintCase{"ColumnCardOfTheWrongRank", 0, 35, 33, false, false}),
    [](const ::testing::TestParamInfo<HintCase>& testCase) {
      // GoogleTest makes this part of the test's name, so each case name must be unique and hold
      // only letters, digits or underscores.
      return std::string(testCase.param.name);
    });

TEST(ShowHintsTest, BothHintsBeepTwiceAndTheSecondIsSeen) {
  TableFixture table(1, 1);
  TableState& state = table.program.table;
  state.Board[kDealtSlot] = 1;  // an Ace
  state.Board[1] = 14;          // an Ace
  RecomputeColumnHeights(state);
  ShowHints(table.program);
  EXPECT_EQ(table.Beeps(), 2);
  // The whole line is compared, so nothing of the first hint may remain.
  EXPECT_EQ(MessageLineText(table.program.machine), kOrderedMove);
}

TEST(ShowHintsTest, WithHelpsOffNothingIsShownOrHeard) {
  // The second argument turns the helps off; the cards are the two Aces that give both hints when
  // it is 1.
  TableFixture table(1, 0);
  TableState& state = table.program.table;
  state.Board[kDealtSlot] = 1;
  state.Board[1] = 14;
  RecomputeColumnHeights(state);
  ShowHints(table.program);
  EXPECT_EQ(table.Beeps(), 0);
  EXPECT_EQ(MessageLineText(table.program.machine).find_first_not_of(' '), std::string::npos);
}

}  // namespace
}  // namespace twofold::testing
