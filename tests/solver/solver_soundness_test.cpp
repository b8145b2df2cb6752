// Every rule that prunes the search keeps "not winnable" true: on positions small
// enough to search without any pruning, the solver and a plain exhaustive search
// always agree; and each safe foundation move keeps a won position won.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "engine/win.h"
#include "solver/dead_ends.h"
#include "solver/move_generator.h"
#include "solver/search.h"
#include "tests/solver/plain_search.h"
#include "tests/solver/test_positions.h"

namespace twofold::testing {
namespace {

constexpr uint64_t kPlainStates = 60000;

solver::Verdict SolverVerdict(const solver::Position& position) {
  solver::SearchLimits limits;
  limits.seconds = 30;
  limits.memoryBytes = size_t{512} << 20;
  limits.memoryScope = solver::MemoryGauge::Scope::OwnBlocks;
  return solver::Solve(position, limits).verdict;
}

struct Agreement {
  int winnable = 0;
  int notWinnable = 0;
  int tooBig = 0;
  int deadEnds = 0;  // positions a dead-end test calls lost at once
};

// The solver's verdict on the position is the plain search's, and a dead-end test
// never calls a position lost that the plain search wins.
void ExpectAgreement(const solver::Position& position, Agreement& agreement) {
  const PlainVerdict plain = PlainSearch(solver::TableFromPosition(position), kPlainStates);
  if (plain == PlainVerdict::TooBig) {
    ++agreement.tooBig;
    return;
  }
  const solver::SearchState state(position);
  const bool deadEnd = DealtPileIsStuck(state) || SomeColumnStaysUnordered(state);
  if (plain == PlainVerdict::Winnable) {
    EXPECT_EQ(SolverVerdict(position), solver::Verdict::Winnable);
    EXPECT_FALSE(deadEnd);
    ++agreement.winnable;
  } else {
    EXPECT_EQ(SolverVerdict(position), solver::Verdict::NotWinnable);
    ++agreement.notWinnable;
    if (deadEnd) ++agreement.deadEnds;
  }
}

// Few cards and room to move them: nearly all are won, often only through empty
// columns, runs and the foundations' both piles.
TEST(SolverSoundnessTest, AgreesWithAPlainSearchOnRoomyEndsOfGames) {
  std::mt19937 random(21);
  Agreement agreement;
  for (int i = 0; i < 150; ++i) {
    SCOPED_TRACE(i);
    ExpectAgreement(RandomEndgame(random, 18, 28, 8, i % 2 == 0), agreement);
  }
  EXPECT_GE(agreement.winnable, 140) << agreement.tooBig << " too big to search plainly";
}

// Crowded columns and a long dealt pile: some are lost, and some of those the dead-end
// tests see at once.
TEST(SolverSoundnessTest, AgreesWithAPlainSearchOnCrowdedEndsOfGames) {
  std::mt19937 random(23);
  Agreement agreement;
  for (int i = 0; i < 500; ++i) {
    SCOPED_TRACE(i);
    ExpectAgreement(RandomCrowdedEndgame(random, 40, 52, 18), agreement);
  }
  EXPECT_GE(agreement.winnable, 300) << agreement.tooBig << " too big to search plainly";
  EXPECT_GE(agreement.notWinnable, 15) << agreement.tooBig << " too big to search plainly";
  EXPECT_GE(agreement.deadEnds, 5);
}

// Some column holds both copies of a card, each at the head of a run of its own.
bool BothCopiesHeadRunsInAColumn(const solver::SearchState& state) {
  for (int column = 0; column < solver::kColumns; ++column) {
    std::array<int, solver::kCardCodes> tops{};
    for (int row = state.Height(column) - 1; row >= 0; row -= state.RunLengthAt(column, row)) {
      if (++tops[state.Card(column, row - state.RunLengthAt(column, row) + 1)] == 2) return true;
    }
  }
  return false;
}

// Where both copies of a card must leave one column, the dead-end tests count the
// copies of the card above it that could take them; every position they call lost
// there is lost.
TEST(SolverSoundnessTest, ADeadEndWhereBothCopiesOfACardHeadRunsInOneColumnIsLost) {
  std::mt19937 random(5);
  int deadEnds = 0;
  for (int i = 0; i < 20000; ++i) {
    const solver::Position position = RandomCrowdedEndgame(random, 40, 52, 18);
    const solver::SearchState state(position);
    if (!BothCopiesHeadRunsInAColumn(state)) continue;
    if (!DealtPileIsStuck(state) && !SomeColumnStaysUnordered(state)) continue;
    SCOPED_TRACE(i);
    const PlainVerdict plain = PlainSearch(solver::TableFromPosition(position), kPlainStates);
    EXPECT_NE(plain, PlainVerdict::Winnable);
    if (plain == PlainVerdict::NotWinnable) ++deadEnds;
  }
  // Without that count the tests call 137 of these lost.
  EXPECT_GE(deadEnds, 160);
}

// Plays the safe move on a position the plain search wins, and expects the position
// after it won too; false, with nothing played, when the position is not one it wins.
bool SafeMoveKeepsTheWin(const solver::Position& position, const solver::Move& safe,
                         solver::SearchState& state) {
  if (PlainSearch(solver::TableFromPosition(position), kPlainStates) != PlainVerdict::Winnable) {
    return false;
  }
  state.Apply(safe);
  TableState after = solver::TableFromPosition(state.ToPosition());
  if (!CheckForWin(after)) {
    EXPECT_EQ(PlainSearch(after, 4 * kPlainStates), PlainVerdict::Winnable);
  }
  return true;
}

// The position after a safe move is won whenever the one before it was (it may be won
// already: then the move itself was the winning one).
TEST(SolverSoundnessTest, ASafeFoundationMoveNeverLosesAWonPosition) {
  std::mt19937 random(22);
  int checked = 0;
  for (int i = 0; i < 3000 && checked < 60; ++i) {
    const solver::Position position = RandomEndgame(random, 16, 26, 8);
    solver::SearchState state(position);
    const std::optional<solver::Move> safe = SafeFoundationMove(state);
    if (!safe) continue;
    SCOPED_TRACE(i);
    if (!SafeMoveKeepsTheWin(position, *safe, state)) continue;
    ++checked;
  }
  EXPECT_GE(checked, 60);
}

// The card of rank r onto its suit's higher foundation at r - 1 while the lower one is at
// r - 2: the other copy of r - 1 could still want it, yet the position after it is won
// whenever the one before was.
TEST(SolverSoundnessTest, ACardOntoTheHigherFoundationWhileTheLowerWaitsOneBelowLosesNoWin) {
  std::mt19937 random(24);
  int checked = 0;
  for (int i = 0; i < 40000 && checked < 80; ++i) {
    const solver::Position position = RandomEndgame(random, 14, 24, 8);
    solver::SearchState state(position);
    const std::optional<solver::Move> safe = SafeFoundationMove(state);
    if (!safe) continue;
    const int card = safe->kind == solver::MoveKind::ColumnToFoundation
                         ? state.Bottom(safe->from)
                         : state.SequenceCard(safe->from);
    const int suit = solver::SuitIndex(card);
    if (solver::RankOf(card) == state.LowerFoundation(suit) + 1) continue;  // the older rule
    SCOPED_TRACE(i);
    if (!SafeMoveKeepsTheWin(position, *safe, state)) continue;
    ++checked;
  }
  EXPECT_GE(checked, 80);
}

}  // namespace
}  // namespace twofold::testing
