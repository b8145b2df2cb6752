// twofold-solve [options] [GAME-FILE]: can this deal be won?
//
// Exit status: 0 winnable, 1 not winnable, 3 unknown (a bound ran out first), 2 a bad
// file or option (with a line on standard error). A study, a merge and a cost exit 0
// once done; a check 0 when every line it played won, 1 when one did not.
#include <iostream>
#include <string_view>
#include <vector>

#include "tools/solve/shipped_table.h"
#include "tools/solve/single_solve.h"
#include "tools/solve/solve_help.h"
#include "tools/solve/solve_options.h"
#include "tools/solve/study.h"
#include "tools/solve/study_cost.h"
#include "tools/solve/study_merge.h"
#include "tools/solve/table_check.h"

int main(int argc, char** argv) {
  using namespace twofold::solve;
  const std::vector<std::string_view> words(argv + 1, argv + argc);
  for (const std::string_view word : words) {
    if (word == "--help" || word == "-h") {
      std::cout << kUsage << '\n' << kHelp;
      return 0;
    }
    if (word == "--version") {
      std::cout << "twofold-solve " << TWOFOLD_VERSION << '\n';
      return 0;
    }
  }
  auto parsed = ParseSolveOptions(words);
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    std::cerr << "twofold-solve: " << *error << '\n' << kUsage << '\n';
    return kStatusBadInput;
  }
  const SolveOptions& options = std::get<SolveOptions>(parsed);
  switch (options.task) {
    case SolveOptions::Task::Study:
      return RunStudy(options);
    case SolveOptions::Task::Merge:
      return RunMerge(options);
    case SolveOptions::Task::Check:
      return CheckTable(options);
    case SolveOptions::Task::Cost:
      return RunCost(options);
    case SolveOptions::Task::Ship:
      return ShipTable(options);
    default:
      return SolveOnePosition(options);
  }
}
