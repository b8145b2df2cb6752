// The study: many deals drawn as the game draws them (the time of day a new game
// starts at, uniform over the day), each solved within the bounds on threads of their
// own, one CSV row a deal, and the winnability with its interval at the end.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <variant>
#include <vector>

#include "tools/solve/solve_options.h"
#include "tools/solve/study_summary.h"

namespace twofold::solve {

// The start times of a study's deals, in microseconds since midnight on whole
// hundredths of a second, the same for the same seed.
std::vector<int64_t> StudyStartTimes(int deals, uint64_t seed);

struct StudyRun {
  std::vector<StudyRow> rows;  // in the order of the start times
  double elapsedSeconds = 0;
  int threads = 0;
  std::string failure;  // a deal the game would not lay out, or a missing data directory
};

// Takes each row in the order of the start times, as soon as it and every row before
// it are done.
using RowSink = std::function<void(const StudyRow&)>;

// Lays out and solves the study's deals, with the progress line on standard error.
// The first deals, whose rows are given as earlier, are not solved again.
StudyRun SolveStudyDeals(const SolveOptions& options, std::vector<StudyRow> earlier,
                         const RowSink& sink);

// The rows of a study's CSV that are the first deals of this study, or what is wrong
// with the file.
std::variant<std::vector<StudyRow>, std::string> EarlierRows(const SolveOptions& options,
                                                             std::istream& csv);

// The study as the command runs it: the CSV, written a row at a time so that a study
// stopped midway keeps what it decided (and --resume takes it up again), the figures,
// the exit status.
int RunStudy(const SolveOptions& options);

}  // namespace twofold::solve
