/*
 * Turns the rows of a study into its printed figures. StudySummaryText picks the path by the kind
 * of study: a sample goes through Summarize, which counts and takes medians and Wilson limits, and
 * then SummaryText, while first deals go to FirstDealsText, which counts every distinct deal
 * without an interval. FirstDealsSummaryText leads to the same text but first checks that the
 * table is complete and in order. Unknown deals are never dropped: they count as lost for the
 * lower figure and as won for the upper one.
 */
#include "tools/solve/study_summary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tools/solve/first_deals.h"

namespace twofold::solve {

namespace {

// The normal quantile that leaves 2.5 % in each tail, hence 95 % between minus and plus this
// value.
constexpr double kZ95 = 1.959963984540054;

// Takes a copy because it sorts. An even count gives the mean of the middle two, so 1, 2, 4, 10
// gives 3; no values give 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

// Stays meaningful at the extremes, where the plain share plus or minus an error would have no
// width: 0 of 10 gives 0 to about 0.28, and 50 of 100 gives about 0.404 to 0.596. With no trials
// nothing is known, so the answer is the whole range. The final clamp keeps rounding from leaving
// 0 to 1.
Interval WilsonInterval(double successes, double trials) {
  if (trials <= 0) return {0, 1};
  const double p = successes / trials;
  const double z2 = kZ95 * kZ95;
  const double denominator = 1 + z2 / trials;
  const double centre = (p + z2 / (2 * trials)) / denominator;
  const double half =
      kZ95 * std::sqrt(p * (1 - p) / trials + z2 / (4 * trials * trials)) / denominator;
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

StudySummary Summarize(const std::vector<StudyRow>& rows, double boundSeconds) {
  StudySummary summary;
  summary.deals = static_cast<int>(rows.size());
  std::vector<double> seconds;
  std::vector<double> decidedSeconds;
  for (const StudyRow& row : rows) {
    if (row.NeverDealt()) {
      // The count began as the number of rows, so a seed that is never dealt is taken off again
      // and adds no time either.
      --summary.deals;
      continue;
    }
    switch (row.verdict) {
      case solver::Verdict::Winnable:
        ++summary.winnable;
        break;
      case solver::Verdict::NotWinnable:
        ++summary.notWinnable;
        break;
      case solver::Verdict::Unknown:
        ++summary.unknown;
        break;
    }
    const bool decided = row.verdict != solver::Verdict::Unknown;
    if (decided && row.seconds <= boundSeconds) ++summary.decidedWithin;
    // A deal may be decided only after boundSeconds, for instance in a longer retry. With a bound
    // of 10 s, a verdict at 4 s enters as 4, one at 25 s as 10, and an unknown deal as 10. The 25
    // s verdict still counts as decided, but not as decided within the bound, and enters the
    // second median uncapped.
    seconds.push_back(decided ? std::min(row.seconds, boundSeconds) : boundSeconds);
    if (decided) decidedSeconds.push_back(row.seconds);
  }
  const double n = summary.deals;
  summary.winnability.low = WilsonInterval(summary.winnable, n).low;
  // The two ends come from two different intervals. With 60 winnable and 10 unknown of 100 deals,
  // the lower end is that of 60 in 100 and the upper end that of 70 in 100.
  summary.winnability.high = WilsonInterval(summary.winnable + summary.unknown, n).high;
  summary.medianSeconds = Median(seconds);
  summary.medianDecidedSeconds = Median(decidedSeconds);
  return summary;
}

std::string SummaryText(const StudySummary& summary, double boundSeconds) {
  // At least 1, so that a study without deals prints 0 % instead of dividing by zero.
  const double n = std::max(1, summary.deals);
  char text[640] = {};
  std::snprintf(text, sizeof text,
                "deals: %d; winnable: %d; not winnable: %d; unknown: %d\n"
                "winnable: %.1f %% of the deals, 95 %% interval (Wilson, unknown deals counted "
                "both ways) %.1f %% to %.1f %%\n"
                "decided within %g s: %d (%.1f %%); median time to a verdict: %.3f s (an unknown "
                "deal counting as its bound), %.3f s over the decided deals\n",
                summary.deals, summary.winnable, summary.notWinnable, summary.unknown,
                100.0 * summary.winnable / n, 100.0 * summary.winnability.low,
                100.0 * summary.winnability.high, boundSeconds, summary.decidedWithin,
                100.0 * summary.decidedWithin / n, summary.medianSeconds,
                summary.medianDecidedSeconds);
  return text;
}

std::vector<StudyRow> ReadCsvRows(std::istream& csv) {
  auto table = ReadStudyTable(csv);
  // A table whose last line is cut still yields its whole rows; only a TableError gives none.
  if (auto* rows = std::get_if<StudyTable>(&table)) return std::move(rows->rows);
  return {};
}

int DistinctDeals(const std::vector<StudyRow>& rows) {
  std::vector<bool> seen(kSeedValues);
  int distinct = 0;
  for (const StudyRow& row : rows) {
    if (row.NeverDealt()) continue;
    // A row marked same_as counts under the seed it names: rows for seed 5, seed 5 again and seed
    // 9 marked as 5 make one deal. The value indexes seen, so it must lie below kSeedValues.
    const int deal = row.sameAs ? *row.sameAs : row.seed;
    if (!seen[deal]) ++distinct;
    seen[deal] = true;
  }
  return distinct;
}

namespace {

std::string Percent(double share) {
  char text[32] = {};
  std::snprintf(text, sizeof text, "%.2f %%", 100.0 * share);
  return text;
}

std::string Thousands(int64_t number) {
  std::string digits = std::to_string(number);
  // Works from the right, so an inserted comma does not shift the places still to come: 1234567
  // becomes 1234,567 and then 1,234,567. A number of three digits or fewer never enters the loop.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
  return digits;
}

// Keeps two tallies in one pass: each distinct deal counted once, and the same deals weighted by
// their entry in ReadingsPerSeed. Every row's seed must be a valid index into that table.
std::string FirstDealsText(const std::vector<StudyRow>& rows) {
  int winnable = 0;
  int notWinnable = 0;
  int unknown = 0;
  int neverDealt = 0;
  int alike = 0;
  const std::vector<int> readings = ReadingsPerSeed();
  double readingsWon = 0;
  double readingsUnsettled = 0;
  double readingsAll = 0;
  for (const StudyRow& row : rows) {
    if (row.NeverDealt()) {
      ++neverDealt;
      continue;
    }
    if (row.sameAs) {
      ++alike;
      continue;
    }
    // Deals of weight 3 and 1 with only the first won give 50 % of the deals, but 75 % of games
    // started at a random time.
    const double weight = readings[row.seed];
    readingsAll += weight;
    if (row.verdict == solver::Verdict::Winnable) {
      ++winnable;
      readingsWon += weight;
    } else if (row.verdict == solver::Verdict::NotWinnable) {
      ++notWinnable;
    } else {
      ++unknown;
      readingsUnsettled += weight;
    }
  }
  const int deals = winnable + notWinnable + unknown;
  const double n = std::max(1, deals);
  // Both divisors are at least 1, so a table with nothing but skipped rows gives zeros.
  const double all = std::max(1.0, readingsAll);
  std::string text = "first deals: " + Thousands(static_cast<int64_t>(rows.size())) +
                     " seed values; " + Thousands(deals) + " distinct deals a new game can deal (" +
                     Thousands(neverDealt) + " seed values no time of day gives, " +
                     Thousands(alike) + " dealing as a lower seed value does)\n";
  text += Thousands(winnable) + " of " + Thousands(deals) +
          " new-game deals can be won by a player who knows the stock's order (" +
          Thousands(notWinnable) + " not winnable, " + Thousands(unknown) + " not yet settled)\n";
  text += "winnable: " + Percent(winnable / n) + " to " + Percent((winnable + unknown) / n) +
          " of these deals (the unsettled counted lost, then won); a game started at a random "
          "time of day: " +
          Percent(readingsWon / all) + " to " + Percent((readingsWon + readingsUnsettled) / all) +
          "\n";
  return text;
}

}  // namespace

std::string FirstDealsSummaryText(const std::vector<StudyRow>& rows) {
  if (rows.size() != static_cast<size_t>(kSeedValues)) return {};
  for (size_t i = 0; i < rows.size(); ++i) {
    // The right size alone could hide a duplicate and a gap, so each seed must also equal its
    // index.
    if (rows[i].seed != static_cast<int>(i)) return {};
  }
  return FirstDealsText(rows);
}

std::string StudySummaryText(const SolveOptions& options, const std::vector<StudyRow>& rows) {
  // The first bound, not the retry's, so a deal settled only in a longer retry is not reported as
  // decided within it.
  const double bound = options.seconds;
  std::string text;
  if (options.studyKind == SolveOptions::StudyKind::FirstDeals) {
    text = FirstDealsText(rows);
  } else {
    text = SummaryText(Summarize(rows, bound), bound);
    text += "distinct deals: " + std::to_string(DistinctDeals(rows)) + " (of " +
            std::to_string(rows.size()) + " rows: a deal drawn twice is one deal)\n";
  }
  return text;
}

}  // namespace twofold::solve
