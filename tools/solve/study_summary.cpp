/*
 * Works out and words the figures of a study, and both writes and reads its CSV. Summarize counts
 * the verdicts and gathers the times, with Median and WilsonInterval doing the statistics, and
 * SummaryText puts them into words. CsvHeader, CsvLine and ReadCsvRows must agree on the six
 * columns and their order, since a resumed study and the figure tool read back what a study wrote.
 * VerdictName supplies the words for both directions.
 */
#include "tools/solve/study_summary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "tools/replay/replay_script.h"
#include "tools/solve/single_solve.h"

namespace twofold::solve {

namespace {

// The two-sided 95 % point of the normal distribution, with 2.5 % beyond it in each tail.
constexpr double kZ95 = 1.959963984540054;

// Takes a copy, as it sorts. The values 1, 2, 4 and 10 give 3, the mean of the middle two; an
// empty list gives 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

Interval WilsonInterval(double successes, double trials) {
  // Without trials nothing is known, so the interval is the whole range.
  if (trials <= 0) return {0, 1};
  const double p = successes / trials;
  const double z2 = kZ95 * kZ95;
  const double denominator = 1 + z2 / trials;
  const double centre = (p + z2 / (2 * trials)) / denominator;
  const double half =
      kZ95 * std::sqrt(p * (1 - p) / trials + z2 / (4 * trials * trials)) / denominator;
  // For 8 of 10 the centre is about 0.717 and the half width 0.227, giving 0.490 to 0.943. The
  // clamps keep rounding from leaving 0 to 1.
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

StudySummary Summarize(const std::vector<StudyRow>& rows, double boundSeconds) {
  StudySummary summary;
  summary.deals = static_cast<int>(rows.size());
  std::vector<double> seconds;
  std::vector<double> decidedSeconds;
  for (const StudyRow& row : rows) {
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
    // A deal decided on a retry is left out when its summed time passes the first bound.
    if (decided && row.seconds <= boundSeconds) ++summary.decidedWithin;
    // With a bound of 10 s, a verdict at 3 s counts as 3, while one at 55 s and an unknown deal
    // both count as 10.
    seconds.push_back(decided ? std::min(row.seconds, boundSeconds) : boundSeconds);
    if (decided) decidedSeconds.push_back(row.seconds);
  }
  const double n = summary.deals;
  // With 60 won, 30 lost and 10 unknown, the low end comes from 60 of 100 and the high end from 70
  // of 100.
  summary.winnability.low = WilsonInterval(summary.winnable, n).low;
  summary.winnability.high = WilsonInterval(summary.winnable + summary.unknown, n).high;
  summary.medianSeconds = Median(seconds);
  summary.medianDecidedSeconds = Median(decidedSeconds);
  return summary;
}

std::string SummaryText(const StudySummary& summary, double boundSeconds) {
  // At least 1, so that a study without deals prints 0.0 % and does not divide by zero.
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

std::string VerdictName(solver::Verdict verdict) {
  switch (verdict) {
    case solver::Verdict::Winnable:
      return "winnable";
    case solver::Verdict::NotWinnable:
      return "not winnable";
    case solver::Verdict::Unknown:
      break;
  }
  return "unknown";
}

std::string CsvHeader() {
  return "time,verdict,moves,states,seconds,peak_mb\n";
}

std::vector<StudyRow> ReadCsvRows(std::istream& csv) {
  std::vector<StudyRow> rows;
  std::string line;
  std::getline(csv, line);
  // A study stopped while it wrote can leave its last line cut short; that line and
  // anything after it are not rows.
  while (std::getline(csv, line) && !csv.eof()) {
    std::istringstream fields(line);
    std::array<std::string, 6> field;
    for (std::string& text : field) std::getline(fields, text, ',');
    const std::optional<int64_t> start = ParseTimeOfDay(field[0]);
    // Missing fields stay empty, so an empty last one marks a short line. Stopping here, not
    // skipping, keeps the rows an unbroken run from the first deal, as EarlierRows compares them
    // by index.
    if (!start || field[5].empty()) break;
    StudyRow row;
    row.dealMicroseconds = *start;
    // Any other word reads as unknown.
    row.verdict = field[1] == VerdictName(solver::Verdict::Winnable) ? solver::Verdict::Winnable
                  : field[1] == VerdictName(solver::Verdict::NotWinnable)
                      ? solver::Verdict::NotWinnable
                      : solver::Verdict::Unknown;
    row.moves = std::strtoull(field[2].c_str(), nullptr, 10);
    row.states = std::strtoull(field[3].c_str(), nullptr, 10);
    row.seconds = std::strtod(field[4].c_str(), nullptr);
    row.peakMegabytes = std::strtod(field[5].c_str(), nullptr);
    rows.push_back(row);
  }
  return rows;
}

std::string CsvLine(const StudyRow& row) {
  char text[160] = {};
  // No field can hold a comma, so none is quoted. Times keep four decimals: 3.14159 is read back
  // as 3.1416.
  std::snprintf(text, sizeof text, "%s,%s,%zu,%llu,%.4f,%.1f\n",
                TimeOfDayName(row.dealMicroseconds).c_str(), VerdictName(row.verdict).c_str(),
                row.moves, static_cast<unsigned long long>(row.states), row.seconds,
                row.peakMegabytes);
  return text;
}

}  // namespace twofold::solve
