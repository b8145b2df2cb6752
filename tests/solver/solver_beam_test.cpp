// The beams' wins played in the game itself: a line the beams found for a deal, written
// as a replay script and run through the whole program, must end in the won game.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "solver/beam_search.h"
#include "tests/solver/solver_test_support.h"
#include "tools/replay/replay_script.h"
#include "tools/solve/line_script.h"
#include "tools/solve/scripted_run.h"

namespace twofold::testing {
namespace {

solver::BeamLimits LimitsOfSeconds(double seconds) {
  solver::BeamLimits limits;
  limits.deadline = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(seconds));
  limits.memoryBytes = size_t{256} << 20;
  limits.memoryScope = solver::MemoryGauge::Scope::OwnBlocks;
  return limits;
}

class BeamWinTest : public ::testing::TestWithParam<const char*> {};

// Deals the beams win within a fraction of a second (the complete search alone does
// not win them within seconds).
TEST_P(BeamWinTest, TheLineWinsInTheGame) {
  const int64_t start = *ParseTimeOfDay(GetParam());
  const solver::Position deal = NamedDeal(start);
  const solver::BeamResult beams = solver::FindWinByBeams(deal, LimitsOfSeconds(20));
  ASSERT_TRUE(beams.line.has_value());
  solve::ScriptHeading heading;
  heading.startTime = GetParam();
  const solve::ScriptedRun run =
      solve::RunScript(solve::LineScript(deal, *beams.line, heading), start, PlayFiles());
  ASSERT_TRUE(run.error.empty()) << run.error;
  EXPECT_EQ(run.table.GameWon, 1) << "the game did not end won";
}

INSTANTIATE_TEST_SUITE_P(NamedDeals, BeamWinTest,
                         ::testing::Values("04:36:29.17", "12:14:02.20", "10:16:47.20"));

TEST(BeamSearchTest, ADeadlinePassedFindsNothing) {
  const solver::Position deal = NamedDeal(*ParseTimeOfDay("04:36:29.17"));
  const solver::BeamResult beams = solver::FindWinByBeams(deal, LimitsOfSeconds(-1));
  EXPECT_FALSE(beams.line.has_value());
  EXPECT_EQ(beams.states, 0u);
}

}  // namespace
}  // namespace twofold::testing
