/*
 * Estimates what a study costs from the rows of a finished table, without solving anything.
 * RunCost reads the table and settles the number of cores; CostText adds up the times and deals
 * the rows out to shards, one a core, to find the slowest shard, which decides how long the whole
 * takes.
 */
#include "tools/solve/study_cost.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <thread>

#include "tools/solve/single_solve.h"

namespace twofold::solve {

namespace {

// Rounds before splitting: 3725.6 s gives "1 h 02 min 06 s".
std::string Hours(double seconds) {
  const auto whole = static_cast<long long>(seconds + 0.5);
  char text[48] = {};
  std::snprintf(text, sizeof text, "%lld h %02lld min %02lld s", whole / 3600, whole / 60 % 60,
                whole % 60);
  return text;
}

}  // namespace

// Both nodes and coresPerNode must be at least 1, as the number of shards is a divisor below.
std::string CostText(const std::vector<StudyRow>& rows, int nodes, int coresPerNode) {
  double total = 0;
  double longest = 0;
  int longestSeed = 0;
  double peak = 0;
  int boundMegabytes = 0;
  for (const StudyRow& row : rows) {
    total += row.seconds;
    if (row.seconds > longest) {
      longest = row.seconds;
      longestSeed = row.seed;
    }
    peak = std::max(peak, row.peakMegabytes);
    boundMegabytes = std::max(boundMegabytes, row.boundMegabytes);
  }
  // As scripts/study-slurm shares the rows out: shard k of P takes rows k, k + P, ...
  const size_t shards = static_cast<size_t>(nodes) * static_cast<size_t>(coresPerNode);
  // Shards beyond the number of rows would be idle and get no entry. One entry remains even for an
  // empty table, so that the remainder and max_element have something to work on.
  std::vector<double> shardSeconds(std::min(shards, std::max<size_t>(rows.size(), 1)));
  // With 5 rows and 2 shards, shard 0 sums rows 0, 2 and 4, and shard 1 sums rows 1 and 3.
  for (size_t i = 0; i < rows.size(); ++i) shardSeconds[i % shardSeconds.size()] += rows[i].seconds;
  const double slowest = *std::max_element(shardSeconds.begin(), shardSeconds.end());
  char text[768] = {};
  std::snprintf(
      text, sizeof text,
      "rows: %zu; solver time in all: %.1f core-hours (the rows' seconds, each deal on one "
      "core, every attempt counted)\n"
      "longest row: %.1f s (seed %d); largest peak of a row: %.1f MB\n"
      "on %d nodes of %d cores, one shard a core (%zu shards, shard k taking rows k, k + %zu, "
      "...): %s, the slowest shard's rows (%s if the time were shared evenly)\n",
      rows.size(), total / 3600, longest, longestSeed, peak, nodes, coresPerNode, shards, shards,
      Hours(slowest).c_str(), Hours(total / static_cast<double>(shards)).c_str());
  std::string cost = text;
  // Left out when no row records a memory bound.
  if (boundMegabytes > 0) {
    cost += "each node needs memory for " + std::to_string(coresPerNode) + " solves of up to " +
            std::to_string(boundMegabytes) + " MB\n";
  }
  return cost;
}

int RunCost(const SolveOptions& options) {
  const std::string path = options.tablePath.string();
  auto read = ReadStudyTableFile(path);
  if (const auto* error = std::get_if<TableError>(&read)) {
    std::cerr << "twofold-solve: cannot read " << path << ": " << ErrorText(*error) << '\n';
    return kStatusBadInput;
  }
  // hardware_concurrency may return 0 when the number is not known, and one core is assumed then.
  const int cores = options.coresPerNode > 0
                        ? options.coresPerNode
                        : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  std::cout << CostText(std::get<StudyTable>(read).rows, options.nodes, cores);
  return 0;
}

}  // namespace twofold::solve
