// What a study does with the table it is to write: a new one, one it may not replace
// (it holds rows and neither --resume nor --force was given), or one whose rows it takes
// up: every row kept that this run would not settle better, the rest solved again.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tools/solve/solve_options.h"
#include "tools/solve/study.h"
#include "tools/solve/study_table.h"

namespace twofold::solve {

struct TablePlan {
  std::optional<std::vector<StudyRow>> onDisk;  // the whole rows the file holds; nothing: new
  bool replaceAtOnce = false;  // rewrite it before the first row (new, or a cut last line)
  std::vector<std::optional<StudyRow>> kept;     // by the index of the study's deal
  std::vector<std::optional<StudyRow>> retried;  // the earlier rows solved again
  std::string account;                           // how many rows were kept, and why any were not
};

// A sample study keeps a row only when it was solved with this run's bounds and
// solver; a study of first deals keeps every settled row, and an unknown row unless
// this run's solver is newer or its bound larger.
std::variant<TablePlan, std::string> PlanStudyTable(const SolveOptions& options,
                                                    const std::vector<StudyDeal>& deals,
                                                    const std::string& csvPath);

}  // namespace twofold::solve
