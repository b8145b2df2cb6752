// The solver's three targets, measured: at least 95 % of the game's deals decided
// (winnable or not winnable) within 10 s and 1 GB each, the median time to a verdict
// under 0.5 s, and a study of 10,000 deals in under 30 minutes on this machine's cores.
//
//   twofold_solver_targets [--deals N] [--threads T] [--seconds S] [--memory MB] [--seed N]
//   twofold_solver_targets --csv STUDY.csv [--cores C]
//
// The first solves N deals drawn as a study draws them (each deal on one core, T side
// by side); the second reads the rows of a study twofold-solve wrote. Each target is
// printed with its figure, and when it is missed, by how much.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tools/solve/study.h"
#include "tools/solve/study_summary.h"

namespace {

using twofold::solve::SolveOptions;
using twofold::solve::StudyRow;

constexpr double kDecidedShare = 0.95;
constexpr double kMedianSeconds = 0.5;
constexpr double kStudyDeals = 10000;
constexpr double kStudySeconds = 30 * 60;

struct Arguments {
  SolveOptions options;
  std::string csv;
  int cores = static_cast<int>(std::thread::hardware_concurrency());
};

std::string Clock(double seconds) {
  const auto whole = static_cast<long long>(seconds + 0.5);
  char text[32] = {};
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  return text;
}

std::vector<StudyRow> ReadRows(const std::string& path) {
  std::ifstream file(path);
  return twofold::solve::ReadCsvRows(file);
}

void Report(const std::vector<StudyRow>& rows, double boundSeconds, int memoryMegabytes,
            double studySeconds, const std::string& how) {
  const twofold::solve::StudySummary summary = twofold::solve::Summarize(rows, boundSeconds);
  const double n = static_cast<double>(rows.size());
  const double decided = summary.decidedWithin / n;
  double peak = 0;
  for (const StudyRow& row : rows) peak = std::max(peak, row.peakMegabytes);
  std::printf("%zu deals, %g s and %d MB a deal; largest peak of a deal %.1f MB\n", rows.size(),
              boundSeconds, memoryMegabytes, peak);
  std::printf("decided within %g s: %d (%.1f %%); target at least %.0f %%: %s", boundSeconds,
              summary.decidedWithin, 100 * decided, 100 * kDecidedShare,
              decided >= kDecidedShare ? "met\n" : "missed by ");
  if (decided < kDecidedShare) std::printf("%.1f points\n", 100 * (kDecidedShare - decided));
  std::printf(
      "median time to a verdict (an unknown deal counting as %g s): %.3f s; target under "
      "%.1f s: %s",
      boundSeconds, summary.medianSeconds, kMedianSeconds,
      summary.medianSeconds < kMedianSeconds ? "met\n" : "missed by ");
  if (summary.medianSeconds >= kMedianSeconds) {
    std::printf("%.3f s (%.1f times the target)\n", summary.medianSeconds - kMedianSeconds,
                summary.medianSeconds / kMedianSeconds);
  }
  std::printf("study of 10,000 deals: %s %s; target under %s: %s", Clock(studySeconds).c_str(),
              how.c_str(), Clock(kStudySeconds).c_str(),
              studySeconds < kStudySeconds ? "met\n" : "missed by ");
  if (studySeconds >= kStudySeconds) {
    std::printf("%s (%.1f times the target)\n", Clock(studySeconds - kStudySeconds).c_str(),
                studySeconds / kStudySeconds);
  }
  std::printf("median time over the decided deals alone: %.3f s\n", summary.medianDecidedSeconds);
  std::printf("winnable %d, not winnable %d, unknown %d\n", summary.winnable, summary.notWinnable,
              summary.unknown);
}

template <typename Number>
bool Take(std::string_view text, Number& into) {
  return std::from_chars(text.data(), text.data() + text.size(), into).ec == std::errc();
}

bool Parse(int argc, char** argv, Arguments& arguments) {
  arguments.options.task = SolveOptions::Task::Study;
  arguments.options.studyDeals = 100;
  arguments.options.threads = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view word = argv[i];
    const std::string_view value = argv[i + 1];
    bool ok = true;
    if (word == "--deals")
      ok = Take(value, arguments.options.studyDeals);
    else if (word == "--threads")
      ok = Take(value, arguments.options.threads);
    else if (word == "--seconds")
      ok = Take(value, arguments.options.seconds);
    else if (word == "--memory")
      ok = Take(value, arguments.options.memoryMegabytes);
    else if (word == "--seed")
      ok = Take(value, arguments.options.seed);
    else if (word == "--csv")
      arguments.csv = std::string(value);
    else if (word == "--cores")
      ok = Take(value, arguments.cores);
    else if (word == "--data")
      arguments.options.dataDirectory = std::string(value);
    else
      ok = false;
    if (!ok) return false;
  }
  return argc % 2 == 1;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments arguments;
  // The data the build laid out, as the solver beside it finds it.
  arguments.options.dataDirectory = TWOFOLD_DATA_DIR;
  if (!Parse(argc, argv, arguments)) {
    std::fprintf(stderr,
                 "usage: twofold_solver_targets [--deals N] [--threads T] [--seconds S] "
                 "[--memory MB] [--seed N] [--data DIR]\n"
                 "       twofold_solver_targets --csv STUDY.csv [--cores C]\n");
    return 2;
  }
  const SolveOptions& options = arguments.options;
  if (!arguments.csv.empty()) {
    const std::vector<StudyRow> rows = ReadRows(arguments.csv);
    if (rows.empty()) {
      std::fprintf(stderr, "twofold_solver_targets: no rows in %s\n", arguments.csv.c_str());
      return 2;
    }
    double total = 0;
    for (const StudyRow& row : rows) total += row.seconds;
    const double projected =
        total / arguments.cores * kStudyDeals / static_cast<double>(rows.size());
    Report(rows, options.seconds, options.memoryMegabytes, projected,
           "(the rows' seconds on " + std::to_string(arguments.cores) + " cores)");
    return 0;
  }
  const twofold::solve::StudyRun run = twofold::solve::SolveStudyDeals(
      options, {}, [](size_t, const StudyRow&) { return std::string(); });
  if (!run.failure.empty()) {
    std::fprintf(stderr, "twofold_solver_targets: %s\n", run.failure.c_str());
    return 2;
  }
  double total = 0;
  for (const StudyRow& row : run.rows) total += row.seconds;
  const double projected =
      total / arguments.cores * kStudyDeals / static_cast<double>(run.rows.size());
  Report(run.rows, options.seconds, options.memoryMegabytes, projected,
         "(projected from these deals on " + std::to_string(arguments.cores) + " cores; " +
             std::to_string(run.threads) + " threads took " + Clock(run.elapsedSeconds) + ")");
  return 0;
}
