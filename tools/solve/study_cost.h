// twofold-solve --cost TABLE.csv [--nodes N] [--cores C]: what a study's rows cost,
// from their seconds (each deal solved on one core): core-hours in all, and how long
// the same rows would take as a job array of one shard a core on N nodes of C cores.
#pragma once

#include <string>
#include <vector>

#include "tools/solve/solve_options.h"
#include "tools/solve/study_table.h"

namespace twofold::solve {

std::string CostText(const std::vector<StudyRow>& rows, int nodes, int coresPerNode);

int RunCost(const SolveOptions& options);

}  // namespace twofold::solve
