// twofold-solve --trace and --threads on one position: the verdict as without them, and
// the trace says what the complete search opened and how each beam ended.
#include <gtest/gtest.h>

#include <string>

#include "tests/solver/command_fixture.h"
#include "tests/solver/solver_test_support.h"

namespace twofold::testing {
namespace {

// kHardDeal is not settled within a second: both searches run and are traced. This deal
// the complete search proves lost within a second or two.
constexpr const char* kLostWithinSeconds = "19:36:34.54";

TEST(SolverTraceTest, SaysWhatTheCompleteSearchOpenedAndHowEachBeamEnded) {
  const CommandResult traced =
      RunCommand(Solve(std::string("--deal ") + kHardDeal + " --seconds 1 --trace"));
  EXPECT_EQ(traced.status, 3) << traced.output;
  EXPECT_NE(traced.output.find("unknown (the time bound"), std::string::npos) << traced.output;
  EXPECT_NE(traced.output.find("complete search: "), std::string::npos) << traced.output;
  EXPECT_NE(traced.output.find("  on the dealt pile   "), std::string::npos) << traced.output;
  EXPECT_NE(traced.output.find("dealt piles: "), std::string::npos) << traced.output;
  EXPECT_NE(traced.output.find("beam 100 wide, weighing (5, 3, 8, 6, 8): "), std::string::npos)
      << traced.output;
  const CommandResult plain =
      RunCommand(Solve(std::string("--deal ") + kHardDeal + " --seconds 1"));
  EXPECT_EQ(plain.output.find("complete search: "), std::string::npos) << plain.output;
}

TEST(SolverTraceTest, ALostDealOnThreeThreadsIsLost) {
  const CommandResult lost =
      RunCommand(Solve(std::string("--deal ") + kLostWithinSeconds + " --threads 3 --seconds 30"));
  EXPECT_EQ(lost.status, 1) << lost.output;
  EXPECT_NE(lost.output.find("not winnable"), std::string::npos) << lost.output;
}

TEST(SolverTraceTest, ThreadsOfOneSolveAreBounded) {
  for (const char* threads : {"0", "257", "two"}) {
    SCOPED_TRACE(threads);
    const CommandResult refused =
        RunCommand(Solve(std::string("--deal ") + kLostWithinSeconds + " --threads " + threads));
    EXPECT_EQ(refused.status, 2) << refused.output;
  }
}

}  // namespace
}  // namespace twofold::testing
