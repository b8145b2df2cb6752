// The solver's moves are the game's moves: on many positions, every click pair the
// engine accepts gives a table the solver's generator also gives, and back.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>

#include "render/board_geometry.h"
#include "solver/move_generator.h"
#include "tests/solver/solver_test_support.h"
#include "tests/solver/test_positions.h"
#include "tests/support/engine_moves.h"

namespace twofold::testing {
namespace {

using solver::Move;
using solver::MoveKind;
using solver::SearchState;

struct Outcomes {
  std::set<TableContent> tables;
  bool someMoveWins = false;
};

PixelPoint ClickPoint(int slot) {
  const TextCell cell = SlotCell(slot);
  return {8 * cell.column + 4, 16 * cell.row - 8};
}

// Every source a first click can choose, to every column (pointed at below its last
// card) and every foundation, and the deal button.
Outcomes EngineOutcomes(EngineMoves& engine, const TableState& table) {
  Outcomes outcomes;
  const TableContent unchanged = ContentOf(table);
  std::vector<int> sources;
  for (int slot = 1; slot <= 120; ++slot) {
    if (table.Board[slot] != 0) sources.push_back(slot);
  }
  if (table.Board[kDealtSlot] != 0) sources.push_back(kDealtSlot);
  for (const int source : sources) {
    const bool coveredSource = source <= 110 && table.Board[source + 10] != 0;
    for (int target = 1; target <= 18; ++target) {
      const int slot = target <= 10 ? 110 + target : kFirstFoundation + target - 11;
      // A run sent to a foundation goes card by card, which the solver searches as
      // single cards; those tables are reached through single moves.
      if (coveredSource && slot >= kFirstFoundation) continue;
      const PixelPoint point = ClickPoint(slot);
      bool won = false;
      const std::optional<TableState> after = engine.Move(table, source, point.x, point.y, won);
      if (!after) continue;
      if (won) {
        outcomes.someMoveWins = true;
        continue;
      }
      const TableContent content = ContentOf(*after);
      // A column moved whole into an empty column leaves the same table.
      if (content != unchanged) outcomes.tables.insert(content);
    }
  }
  if (const std::optional<TableState> after = engine.Deal(table)) {
    outcomes.tables.insert(ContentOf(*after));
  }
  return outcomes;
}

Outcomes SolverOutcomes(const solver::Position& position) {
  Outcomes outcomes;
  const SearchState state(position);
  std::vector<Move> moves;
  GenerateMoves(state, moves);
  if (state.CanDeal()) moves.push_back({MoveKind::Deal, 0, 0, 1, 0, 0});
  for (const Move& move : moves) {
    if (move.deals > 0) continue;  // deals and a play, checked in their own test
    SearchState after = state;
    after.Apply(move);
    if (after.IsWon()) {
      outcomes.someMoveWins = true;
      continue;
    }
    outcomes.tables.insert(ContentOf(after));
  }
  return outcomes;
}

// The number of tables compared.
size_t ExpectSameMoves(EngineMoves& engine, const solver::Position& position) {
  const TableState table = solver::TableFromPosition(position);
  const Outcomes game = EngineOutcomes(engine, table);
  const Outcomes search = SolverOutcomes(position);
  EXPECT_EQ(game.someMoveWins, search.someMoveWins);
  EXPECT_EQ(game.tables.size(), search.tables.size());
  for (const TableContent& content : game.tables) {
    EXPECT_TRUE(search.tables.count(content)) << "the game allows a move the solver lacks";
  }
  for (const TableContent& content : search.tables) {
    EXPECT_TRUE(game.tables.count(content)) << "the solver makes a move the game refuses";
  }
  return game.tables.size();
}

TEST(SolverMoveGeneratorTest, MakesTheGamesMovesOnEndgames) {
  EngineMoves engine(PlayFiles());
  std::mt19937 random(11);
  size_t compared = 0;
  for (int i = 0; i < 60; ++i) {
    SCOPED_TRACE(i);
    compared += ExpectSameMoves(engine, RandomEndgame(random, 14, 40));
  }
  EXPECT_GT(compared, 600u);
}

TEST(SolverMoveGeneratorTest, MakesTheGamesMovesOnDealsInPlay) {
  EngineMoves engine(PlayFiles());
  std::mt19937 random(12);
  size_t compared = 0;
  for (int i = 0; i < 30; ++i) {
    SCOPED_TRACE(i);
    const solver::Position start = NamedDeal(static_cast<int64_t>(random() % 8640000) * 10000);
    for (const solver::Position& position : PositionsAlongARandomGame(start, random, 8)) {
      compared += ExpectSameMoves(engine, position);
    }
  }
  EXPECT_GT(compared, 100u);
}

// A play after some deals is those deals, one by one, and then the play.
TEST(SolverMoveGeneratorTest, DealsBeforeAPlayAreDealsOneByOne) {
  std::mt19937 random(13);
  int checked = 0;
  for (int i = 0; i < 40; ++i) {
    const solver::Position position = RandomEndgame(random, 20, 50);
    const SearchState state(position);
    std::vector<Move> moves;
    GenerateMoves(state, moves);
    for (Move move : moves) {
      if (move.deals == 0) continue;
      SearchState together = state;
      together.Apply(move);
      SearchState oneByOne = state;
      for (int d = 0; d < move.deals; ++d) oneByOne.Apply({MoveKind::Deal, 0, 0, 1, 0, 0});
      ASSERT_EQ(oneByOne.DealtTopIndex(), move.from);
      move.deals = 0;
      oneByOne.Apply(move);
      EXPECT_EQ(ContentOf(together), ContentOf(oneByOne));
      EXPECT_EQ(together.Key(), oneByOne.Key());
      ++checked;
    }
  }
  EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace twofold::testing
