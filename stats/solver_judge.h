// Asks twofold-solve whether a deal can be won: the deal by its name where it has one,
// else its start position as a game file in a directory of its own. The solver runs
// without a shell, with fixed arguments, its output left unseen; its exit status is the
// verdict (0 winnable, 1 not, 3 unknown).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "stats/deal_judge.h"

namespace twofold {

// A place twofold-solve may stand, both directories relative to the running game's:
// the solver's, and the data directory it lays deals out from.
struct SolverPlace {
  std::string solverDirectory;
  std::string dataDirectory;
};

struct FoundSolver {
  std::filesystem::path program;
  std::vector<std::string> arguments;  // its data directory, before the deal
};

// The first of the places that holds a twofold-solve to be run; nothing when none does.
std::optional<FoundSolver> FindSolver(const std::vector<SolverPlace>& places);

class SolverJudge final : public DealJudge {
 public:
  using Report = std::function<void(const std::string& line)>;
  // extraArguments come before the deal: the solver's bounds, its data directory.
  SolverJudge(std::filesystem::path solver, std::vector<std::string> extraArguments, Report report)
      : solver_(std::move(solver)),
        extraArguments_(std::move(extraArguments)),
        report_(std::move(report)) {}

  Winnable Judge(const GameRecord& game) override;

 private:
  // The solver's exit status, or nothing when it could not be run or did not exit.
  std::optional<int> Run(const std::vector<std::string>& arguments);

  std::filesystem::path solver_;
  std::vector<std::string> extraArguments_;
  Report report_;
};

}  // namespace twofold
