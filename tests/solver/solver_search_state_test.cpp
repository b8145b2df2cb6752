// The search's state, which carries out each move with the table's own code and keeps
// its heights, runs and foundations beside the table: after any moves it is the state
// laid out afresh from the position it stands for, and taking the moves back in turn
// brings back the state it started from.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "solver/move_generator.h"
#include "solver/search_state.h"
#include "tests/solver/test_positions.h"

namespace twofold::testing {
namespace {

// What the search asks of a state, equal for the two.
void ExpectSameAnswers(const solver::SearchState& state, const solver::SearchState& fresh) {
  EXPECT_EQ(ContentOf(state), ContentOf(fresh));
  EXPECT_EQ(
      ContentOf(state),
      ContentOf(static_cast<const TableState&>(solver::TableFromPosition(state.ToPosition()))));
  for (int column = 0; column < solver::kColumns; ++column) {
    ASSERT_EQ(state.Height(column), fresh.Height(column));
    for (int row = 0; row < state.Height(column); ++row) {
      EXPECT_EQ(state.RunLengthAt(column, row), fresh.RunLengthAt(column, row));
    }
  }
  for (int suit = 0; suit < solver::kSuits; ++suit) {
    EXPECT_EQ(state.HigherFoundation(suit), fresh.HigherFoundation(suit));
    EXPECT_EQ(state.LowerFoundation(suit), fresh.LowerFoundation(suit));
  }
  EXPECT_EQ(state.IsWon(), fresh.IsWon());
  EXPECT_EQ(state.EmptyColumns(), fresh.EmptyColumns());
  EXPECT_EQ(state.CardsOnFoundations(), fresh.CardsOnFoundations());
  EXPECT_EQ(state.DealtTop(), fresh.DealtTop());
  EXPECT_EQ(state.StockLeft(), fresh.StockLeft());
  EXPECT_EQ(state.DealtPileSize(), fresh.DealtPileSize());
}

TEST(SolverSearchStateTest, AfterAnyMovesIsTheStateOfItsPositionAndTakesThemAllBack) {
  std::mt19937 random(14);
  for (int game = 0; game < 600; ++game) {
    SCOPED_TRACE(game);
    solver::SearchState state(RandomEndgame(random, 18, 50, 10));
    const solver::StateKey start = state.Key();
    std::vector<solver::Move> line;
    for (int step = 0; step < 40; ++step) {
      std::vector<solver::Move> moves;
      GenerateMoves(state, moves);
      if (moves.empty()) break;
      line.push_back(moves[random() % moves.size()]);
      state.Apply(line.back());
      ExpectSameAnswers(state, solver::SearchState(state.ToPosition()));
      if (::testing::Test::HasFailure()) return;
    }
    for (auto move = line.rbegin(); move != line.rend(); ++move) state.Undo(*move);
    EXPECT_EQ(state.Key(), start);
  }
}

}  // namespace
}  // namespace twofold::testing
