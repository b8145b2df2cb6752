// The solver's targets, measured on deals drawn as the game draws them, one core a deal,
// each figure with its 95 % interval:
//
//   - at least 95 % decided (winnable or not winnable) within 10 s and 1 GB,
//   - at least 99.5 % decided within 300 s and 4 GB,
//   - the median time to a verdict over all deals (an unknown one counted at its bound)
//     at most 0.3 s, the interval's upper end included,
//   - the peak memory of every deal within its bound.
//
//   twofold_solver_targets [--deals N] [--threads T] [--seconds S] [--memory MB]
//                          [--long-seconds S] [--long-memory MB] [--long-deals K]
//                          [--seed N] [--data DIR] [--out ROWS.csv]
//   twofold_solver_targets --csv ROWS.csv [--long-csv LONG.csv]
//
// The first form solves N deals (400 by default) within the short bounds, then K of the
// deals they left unknown (40 by default, drawn at random; 0 leaves the long figure
// out) within the long bounds: every deal decided within the short bounds is decided
// within the long ones too, so the long figure is the short one plus the share the
// sample settles of the rest, and its interval comes from resampling both. The second
// form reads rows a run wrote (--out, or twofold-solve's study tables). Each target is
// printed with its figure, and when it is missed, by how much.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tools/solve/study.h"
#include "tools/solve/study_summary.h"
#include "tools/solve/study_table.h"

namespace {

using twofold::solve::SolveOptions;
using twofold::solve::StudyRow;
using twofold::solver::Verdict;

constexpr double kShortShare = 0.95;
constexpr double kLongShare = 0.995;
constexpr double kMedianSeconds = 0.3;
constexpr int kResamples = 2000;

struct Arguments {
  SolveOptions options;
  double longSeconds = 300;
  int longMegabytes = 4096;
  int longDeals = 40;
  std::string out;
  std::string csv;
  std::string longCsv;
};

struct Interval {
  double low = 0;
  double high = 0;
};

// The type of the field passed in selects the from_chars overload, so one function serves each
// numeric option. On failure, including a number too large for the type, the field keeps its
// earlier value.
template <typename Number>
bool Take(std::string_view text, Number& into) {
  return std::from_chars(text.data(), text.data() + text.size(), into).ec == std::errc();
}

bool Parse(int argc, char** argv, Arguments& arguments) {
  SolveOptions& options = arguments.options;
  options.task = SolveOptions::Task::Study;
  options.studyDeals = 400;
  options.threads = 1;
  options.seconds = 10;
  options.memoryMegabytes = 1024;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view word = argv[i];
    const std::string_view value = argv[i + 1];
    bool ok = true;
    if (word == "--deals") {
      ok = Take(value, options.studyDeals) && options.studyDeals > 0;
    } else if (word == "--threads") {
      ok = Take(value, options.threads) && options.threads > 0;
    } else if (word == "--seconds") {
      ok = Take(value, options.seconds) && options.seconds > 0;
    } else if (word == "--memory") {
      ok = Take(value, options.memoryMegabytes) && options.memoryMegabytes >= 32;
    } else if (word == "--long-seconds") {
      ok = Take(value, arguments.longSeconds) && arguments.longSeconds > 0;
    } else if (word == "--long-memory") {
      ok = Take(value, arguments.longMegabytes) && arguments.longMegabytes >= 32;
    } else if (word == "--long-deals") {
      ok = Take(value, arguments.longDeals) && arguments.longDeals >= 0;
    } else if (word == "--seed") {
      ok = Take(value, options.seed);
    } else if (word == "--data") {
      options.dataDirectory = std::string(value);
    } else if (word == "--out") {
      arguments.out = std::string(value);
    } else if (word == "--csv") {
      arguments.csv = std::string(value);
    } else if (word == "--long-csv") {
      arguments.longCsv = std::string(value);
    } else {
      ok = false;
    }
    if (!ok) return false;
  }
  return argc % 2 == 1;
}

std::vector<StudyRow> ReadRows(const std::string& path) {
  std::ifstream file(path);
  return twofold::solve::ReadCsvRows(file);
}

void WriteRows(const std::string& path, const std::vector<StudyRow>& rows) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << twofold::solve::CsvHeader();
  for (const StudyRow& row : rows) file << twofold::solve::CsvLine(row);
}

bool Decided(const StudyRow& row) {
  return row.verdict != Verdict::Unknown;
}

// The time a row counts for the median: its own, or its bound when it stayed unknown.
double VerdictSeconds(const StudyRow& row, double boundSeconds) {
  return Decided(row) ? std::min(row.seconds, boundSeconds) : boundSeconds;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<long>(middle), values.end());
  double median = values[middle];
  if (values.size() % 2 == 0) {
    median =
        (median + *std::max_element(values.begin(), values.begin() + static_cast<long>(middle))) /
        2;
  }
  return median;
}

Interval Percentiles(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const auto at = [&](double share) {
    return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1) + 0.5)];
  };
  return {at(0.025), at(0.975)};
}

// The median's interval, from resampling the deals.
Interval MedianInterval(const std::vector<double>& seconds, std::mt19937& random) {
  std::uniform_int_distribution<size_t> pick(0, seconds.size() - 1);
  std::vector<double> medians;
  std::vector<double> sample(seconds.size());
  for (int i = 0; i < kResamples; ++i) {
    for (double& value : sample) value = seconds[pick(random)];
    medians.push_back(Median(sample));
  }
  return Percentiles(medians);
}

// The long figure: every deal decided within the short bounds, and among the rest the
// share the long sample settled; its interval from resampling the deals, and each
// unknown one's long outcome from the sample.
struct LongFigure {
  double share = 0;
  Interval interval;
  int sampled = 0;
  int settled = 0;
};

LongFigure EstimateLong(const std::vector<StudyRow>& rows, const std::vector<StudyRow>& longRows,
                        std::mt19937& random) {
  LongFigure figure;
  figure.sampled = static_cast<int>(longRows.size());
  figure.settled = static_cast<int>(std::count_if(longRows.begin(), longRows.end(), Decided));
  const double n = static_cast<double>(rows.size());
  const double decided = static_cast<double>(std::count_if(rows.begin(), rows.end(), Decided));
  const double settledShare = static_cast<double>(figure.settled) / figure.sampled;
  figure.share = (decided + (n - decided) * settledShare) / n;
  std::uniform_int_distribution<size_t> pickRow(0, rows.size() - 1);
  std::uniform_int_distribution<size_t> pickLong(0, longRows.size() - 1);
  std::vector<double> shares;
  for (int i = 0; i < kResamples; ++i) {
    double count = 0;
    for (size_t k = 0; k < rows.size(); ++k) {
      if (Decided(rows[pickRow(random)]) || Decided(longRows[pickLong(random)])) ++count;
    }
    shares.push_back(count / n);
  }
  figure.interval = Percentiles(shares);
  return figure;
}

void Verdict(bool met, const char* byHowMuch) {
  std::printf("%s\n", met ? "met" : byHowMuch);
}

void Report(const std::vector<StudyRow>& rows, const std::vector<StudyRow>& longRows) {
  std::mt19937 random(27);
  const double n = static_cast<double>(rows.size());
  const double bound = rows.front().boundSeconds;
  const int memory = rows.front().boundMegabytes;
  const twofold::solve::StudySummary summary = twofold::solve::Summarize(rows, bound);
  const int decided = summary.winnable + summary.notWinnable;
  const twofold::solve::Interval shortInterval =
      twofold::solve::WilsonInterval(decided, rows.size());
  std::printf(
      "%zu deals drawn as the game draws them, one core a deal: %d winnable, %d not "
      "winnable, %d unknown\n",
      rows.size(), summary.winnable, summary.notWinnable, summary.unknown);

  const double shortShare = decided / n;
  std::printf(
      "decided within %g s and %d MB: %.1f %% (95 %% interval %.1f %% to %.1f %%); "
      "target at least %.1f %%: ",
      bound, memory, 100 * shortShare, 100 * shortInterval.low, 100 * shortInterval.high,
      100 * kShortShare);
  char missed[160] = {};
  std::snprintf(missed, sizeof missed, "missed by %.1f points (the interval's top by %.1f)",
                100 * (kShortShare - shortShare), 100 * (kShortShare - shortInterval.high));
  Verdict(shortShare >= kShortShare, missed);

  if (!longRows.empty()) {
    const LongFigure long_ = EstimateLong(rows, longRows, random);
    std::printf(
        "decided within %g s and %d MB: %.1f %% (95 %% interval %.1f %% to %.1f %%; the "
        "long bounds settled %d of %d deals the short ones left unknown); target at "
        "least %.1f %%: ",
        longRows.front().boundSeconds, longRows.front().boundMegabytes, 100 * long_.share,
        100 * long_.interval.low, 100 * long_.interval.high, long_.settled, long_.sampled,
        100 * kLongShare);
    std::snprintf(missed, sizeof missed, "missed by %.1f points", 100 * (kLongShare - long_.share));
    Verdict(long_.share >= kLongShare, missed);
  }

  std::vector<double> seconds;
  for (const StudyRow& row : rows) seconds.push_back(VerdictSeconds(row, bound));
  // The rows hold a ten-thousandth of a second: the median of two of them is compared at
  // that precision, not at a double's last bit.
  const double median = std::round(Median(seconds) * 1e4) / 1e4;
  const Interval medianInterval = MedianInterval(seconds, random);
  std::printf(
      "median time to a verdict (an unknown deal counted at %g s): %.3f s (95 %% "
      "interval %.3f s to %.3f s); target at most %.1f s, the interval included: ",
      bound, median, medianInterval.low, medianInterval.high, kMedianSeconds);
  if (median <= kMedianSeconds) {
    std::snprintf(missed, sizeof missed,
                  "missed: the median itself is within it, the interval's top over by %.3f s",
                  medianInterval.high - kMedianSeconds);
  } else {
    std::snprintf(missed, sizeof missed,
                  "missed: the median by %.3f s, the interval's top by %.3f s",
                  median - kMedianSeconds, medianInterval.high - kMedianSeconds);
  }
  Verdict(medianInterval.high <= kMedianSeconds, missed);
  std::printf("median time over the decided deals alone: %.3f s\n", summary.medianDecidedSeconds);

  for (const std::vector<StudyRow>* set : {&rows, &longRows}) {
    if (set->empty()) continue;
    double peak = 0;
    for (const StudyRow& row : *set) peak = std::max(peak, row.peakMegabytes);
    const int limit = set->front().boundMegabytes;
    std::printf("largest peak memory of a deal within %d MB: %.1f MB: ", limit, peak);
    std::snprintf(missed, sizeof missed, "missed by %.1f MB", peak - limit);
    Verdict(peak <= limit, missed);
  }
}

// The long run: the deals the short run left unknown, some of them at random.
std::vector<StudyRow> SolveLong(const Arguments& arguments, const std::vector<StudyRow>& rows) {
  std::vector<size_t> unknown;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!Decided(rows[i])) unknown.push_back(i);
  }
  std::mt19937 random(static_cast<unsigned>(arguments.options.seed) + 300);
  std::shuffle(unknown.begin(), unknown.end(), random);
  unknown.resize(std::min(unknown.size(), static_cast<size_t>(arguments.longDeals)));
  SolveOptions options = arguments.options;
  options.seconds = arguments.longSeconds;
  options.memoryMegabytes = arguments.longMegabytes;
  std::vector<std::optional<StudyRow>> kept(rows.begin(), rows.end());
  for (const size_t i : unknown) kept[i].reset();
  const twofold::solve::StudyRun run =
      twofold::solve::SolveStudyDeals(options, kept, [](size_t, const StudyRow&) { return ""; });
  std::vector<StudyRow> longRows;
  for (const size_t i : unknown) longRows.push_back(run.rows[i]);
  return longRows;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments arguments;
  if (!Parse(argc, argv, arguments)) {
    std::fprintf(stderr,
                 "usage: twofold_solver_targets [--deals N] [--threads T] [--seconds S] "
                 "[--memory MB]\n"
                 "                              [--long-seconds S] [--long-memory MB] "
                 "[--long-deals K]\n"
                 "                              [--seed N] [--data DIR] [--out ROWS.csv]\n"
                 "       twofold_solver_targets --csv ROWS.csv [--long-csv LONG.csv]\n");
    return 2;
  }
  if (!arguments.csv.empty()) {
    const std::vector<StudyRow> rows = ReadRows(arguments.csv);
    const std::vector<StudyRow> longRows =
        arguments.longCsv.empty() ? std::vector<StudyRow>{} : ReadRows(arguments.longCsv);
    if (rows.empty()) {
      std::fprintf(stderr, "twofold_solver_targets: no rows in %s\n", arguments.csv.c_str());
      return 2;
    }
    Report(rows, longRows);
    return 0;
  }
  SolveOptions& options = arguments.options;
  // The build's data, as the solver beside it finds it.
  if (options.dataDirectory.empty()) options.dataDirectory = TWOFOLD_DATA_DIR;
  const twofold::solve::StudyRun run = twofold::solve::SolveStudyDeals(
      options, std::vector<std::optional<StudyRow>>(static_cast<size_t>(options.studyDeals)),
      [](size_t, const StudyRow&) { return ""; });
  if (!run.failure.empty()) {
    std::fprintf(stderr, "twofold_solver_targets: %s\n", run.failure.c_str());
    return 2;
  }
  if (!arguments.out.empty()) WriteRows(arguments.out, run.rows);
  std::vector<StudyRow> longRows;
  if (arguments.longDeals > 0) {
    longRows = SolveLong(arguments, run.rows);
    if (!arguments.out.empty()) WriteRows(arguments.out + ".long.csv", longRows);
  }
  Report(run.rows, longRows);
  return 0;
}
