// The checker of a study's table: every winnable row's line (or a random part of
// them) played through the whole game from the row's time of day, clicks and all, up
// to the win; a row whose line does not win is refused. It knows nothing of the solver.
#pragma once

#include <string>

#include "host/files/memory_files.h"
#include "tools/solve/solve_options.h"
#include "tools/solve/study_table.h"

namespace twofold::solve {

// Empty when the row's time gives its seed and its line, played in the game started
// then, wins; else what went wrong.
std::string CheckRow(const StudyRow& row, const FileMap& files);

// twofold-solve --check TABLE.csv [--sample N] [--seed N]: status 0 when every line
// checked wins, 1 when one does not, 2 for a table that cannot be read.
int CheckTable(const SolveOptions& options);

}  // namespace twofold::solve
