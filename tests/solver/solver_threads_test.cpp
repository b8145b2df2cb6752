// One solve on several threads decides as one thread does: a deal the beams win is won
// with a line that plays to the win in the game, and a deal the complete search proves
// lost is lost.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "solver/search.h"
#include "tests/solver/solver_test_support.h"
#include "tools/replay/replay_script.h"
#include "tools/solve/line_script.h"
#include "tools/solve/scripted_run.h"

namespace twofold::testing {
namespace {

solver::SearchResult SolveOn(const solver::Position& deal, int threads) {
  solver::SearchLimits limits;
  limits.seconds = 30;
  limits.memoryBytes = size_t{512} << 20;
  limits.memoryScope = solver::MemoryGauge::Scope::OwnBlocks;
  limits.threads = threads;
  return solver::Solve(deal, limits);
}

struct NamedVerdict {
  const char* deal;
  solver::Verdict verdict;
};

// Names the deal in ctest's list rather than its bytes.
void PrintTo(const NamedVerdict& named, std::ostream* out) {
  *out << named.deal;
}

class ThreadsTest : public ::testing::TestWithParam<NamedVerdict> {};

TEST_P(ThreadsTest, GiveTheVerdictOfOneThreadAndALineThatWins) {
  const int64_t start = *ParseTimeOfDay(GetParam().deal);
  const solver::Position deal = NamedDeal(start);
  for (const int threads : {1, 2, 4}) {
    SCOPED_TRACE(threads);
    const solver::SearchResult result = SolveOn(deal, threads);
    ASSERT_EQ(result.verdict, GetParam().verdict);
    if (result.verdict != solver::Verdict::Winnable) continue;
    solve::ScriptHeading heading;
    heading.startTime = GetParam().deal;
    const solve::ScriptedRun run =
        solve::RunScript(solve::LineScript(deal, result.line, heading), start, PlayFiles());
    ASSERT_TRUE(run.error.empty()) << run.error;
    EXPECT_EQ(run.table.GameWon, 1) << "the game did not end won";
  }
}

// A deal one thread wins within 1 GB with a 10,000-wide beam: four threads that shared
// the memory out among three threads of beams left each too little for it, and the
// solve ended unknown on the memory bound.
TEST(ThreadsMemoryTest, MoreThreadsWithinOneGigabyteStillWinWhatOneThreadWins) {
  const solver::Position deal = NamedDeal(*ParseTimeOfDay("11:58:49.32"));
  solver::SearchLimits limits;
  limits.seconds = 30;
  limits.memoryBytes = size_t{1024} << 20;
  limits.memoryScope = solver::MemoryGauge::Scope::OwnBlocks;
  for (const int threads : {1, 4, 8}) {
    SCOPED_TRACE(threads);
    limits.threads = threads;
    EXPECT_EQ(solver::Solve(deal, limits).verdict, solver::Verdict::Winnable);
  }
}

// The first two the beams win, the last the complete search proves lost within a
// second or two.
INSTANTIATE_TEST_SUITE_P(NamedDeals, ThreadsTest,
                         ::testing::Values(NamedVerdict{"04:36:29.17", solver::Verdict::Winnable},
                                           NamedVerdict{"10:16:47.20", solver::Verdict::Winnable},
                                           NamedVerdict{"19:36:34.54",
                                                        solver::Verdict::NotWinnable}),
                         [](const ::testing::TestParamInfo<NamedVerdict>& named) {
                           std::string name = named.param.deal;
                           std::erase_if(name, [](char c) { return c == ':' || c == '.'; });
                           return "Deal" + name;
                         });

}  // namespace
}  // namespace twofold::testing
