// The study's figures: the Wilson interval, unknown deals counted both ways, the
// medians, and the start times drawn as the game draws them.
#include <gtest/gtest.h>

#include <algorithm>

#include "tools/solve/study.h"
#include "tools/solve/study_summary.h"

namespace twofold::solve {
namespace {

using solver::Verdict;

// With 5 of 10 the interval is symmetric about one half, so its ends add up to 1. With 0 of 20 the
// low end must be exactly 0, with no rounding residue, while the high end stays well above 0.
TEST(SolverStudyTest, WilsonIntervalHasItsKnownValues) {
  const Interval half = WilsonInterval(5, 10);
  EXPECT_NEAR(half.low, 0.2366, 1e-4);
  EXPECT_NEAR(half.high, 0.7634, 1e-4);
  const Interval none = WilsonInterval(0, 20);
  EXPECT_EQ(none.low, 0.0);
  EXPECT_NEAR(none.high, 0.1611, 1e-4);
}

TEST(SolverStudyTest, UnknownDealsCountBothWays) {
  std::vector<StudyRow> rows;
  for (const Verdict verdict : {Verdict::Winnable, Verdict::Winnable, Verdict::Winnable,
                                Verdict::NotWinnable, Verdict::Unknown, Verdict::Unknown}) {
    StudyRow row;
    row.dealMicroseconds = 0;
    row.verdict = verdict;
    row.seconds = verdict == Verdict::Unknown ? 10 : 0.25;
    rows.push_back(row);
  }
  // This row still counts as winnable but not as decided within the 10 second bound, which leaves
  // rows 0, 2 and 3.
  rows[1].seconds = 12;  // decided only in a retry with a larger bound
  const StudySummary summary = Summarize(rows, 10);
  EXPECT_EQ(summary.winnable, 3);
  EXPECT_EQ(summary.notWinnable, 1);
  EXPECT_EQ(summary.unknown, 2);
  EXPECT_EQ(summary.decidedWithin, 3);
  // The low end takes both unknown deals as lost, 3 of 6; the high end takes both as won, 5 of 6.
  EXPECT_DOUBLE_EQ(summary.winnability.low, WilsonInterval(3, 6).low);
  EXPECT_DOUBLE_EQ(summary.winnability.high, WilsonInterval(5, 6).high);
  // All six times in order are 0.25, 0.25, 0.25, 10, 10 and 12, so the median is the mean of the
  // middle two. The four decided ones are 0.25 three times and 12, which gives 0.25.
  EXPECT_DOUBLE_EQ(summary.medianSeconds, (0.25 + 10) / 2);
  EXPECT_DOUBLE_EQ(summary.medianDecidedSeconds, 0.25);
}

TEST(SolverStudyTest, StartTimesAreWholeHundredthsOverTheDayAndRepeatable) {
  const std::vector<int64_t> starts = StudyStartTimes(2000, 7);
  // This has to stop the test on a wrong size, since the iterators dereferenced below would be
  // invalid for an empty list.
  ASSERT_EQ(starts.size(), 2000u);
  for (const int64_t start : starts) {
    EXPECT_GE(start, 0);
    // Times are in microseconds, and a day of them exceeds 32 bits, hence the LL. A hundredth of a
    // second is 10000.
    EXPECT_LT(start, 24LL * 3600 * 1000000);
    EXPECT_EQ(start % 10000, 0);
  }
  const auto [fewest, most] = std::minmax_element(starts.begin(), starts.end());
  EXPECT_LT(*fewest, 3600LL * 1000000);
  EXPECT_GT(*most, 23LL * 3600 * 1000000);
  EXPECT_EQ(StudyStartTimes(2000, 7), starts);
  EXPECT_NE(StudyStartTimes(2000, 8), starts);
}

}  // namespace
}  // namespace twofold::solve
