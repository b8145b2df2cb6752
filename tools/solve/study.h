// The study: many deals, each solved within the bounds on threads of their own, one
// table row a deal, and the winnability at the end. A sample study draws its deals as
// the game draws them (the time of day a new game starts at, uniform over the day); a
// study of first deals takes every seed value in order. --shard I/N takes every N-th
// row from row I.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/solve/solve_options.h"
#include "tools/solve/study_table.h"

namespace twofold::solve {

// The start times of a sample study's deals, in microseconds since midnight on whole
// hundredths of a second, the same for the same seed.
std::vector<int64_t> StudyStartTimes(int deals, uint64_t seed);

struct StudyDeal {
  int seed = 0;
  std::optional<int64_t> startMicroseconds;  // nothing: no time of day deals this seed
  friend bool operator==(const StudyDeal&, const StudyDeal&) = default;
};

// The rows of the whole study, every shard's, in order.
std::vector<StudyDeal> AllStudyDeals(const SolveOptions& options);
// This shard's rows of them.
std::vector<StudyDeal> StudyDeals(const SolveOptions& options);

struct StudyRun {
  std::vector<StudyRow> rows;  // in the order of the study's deals
  double elapsedSeconds = 0;
  int threads = 0;
  std::string failure;  // a deal the game would not lay out, a row that could not be written
};

// Takes each row in the order of the deals, as soon as it and every row before it are
// done; a text it returns stops the study with that failure.
using RowSink = std::function<std::string(size_t index, const StudyRow& row)>;

// Lays out and solves the study's deals, with the progress line on standard error.
// The rows given in kept (by the index of their deal) are not solved again; a deal
// with a row in retried (an unknown row solved again) has that row's time added.
StudyRun SolveStudyDeals(const SolveOptions& options, std::vector<std::optional<StudyRow>> kept,
                         const RowSink& sink,
                         const std::vector<std::optional<StudyRow>>& retried = {});

// The study as the command runs it: the table, kept whole on disk as the rows come
// (and --resume takes it up again), the figures, the exit status.
int RunStudy(const SolveOptions& options);

}  // namespace twofold::solve
