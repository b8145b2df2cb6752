// twofold-solve --merge OUT.csv SHARD.csv...: the shards of one study of first deals
// (--shard I/N) made into its whole table, in seed order. The shards must be of one
// run (every row with the same bounds and solver version) and hold every seed value of
// the study exactly once; else a line says what is wrong, the status is 2 and no table
// is written.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "tools/solve/solve_options.h"
#include "tools/solve/study_table.h"

namespace twofold::solve {

// The whole table's rows, or what is wrong with the shards.
std::variant<std::vector<StudyRow>, std::string> MergeShards(const SolveOptions& options);

int RunMerge(const SolveOptions& options);

}  // namespace twofold::solve
