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

// The twofold-solve that stands beside the running game, in its build tree or, in an
// install, as the link beside the installed game; nothing when there is none to run.
// Nowhere else: a directory above the game's may belong to anyone (a clone under /tmp).
// The solver finds its own data, as it does when the player runs it.
std::optional<std::filesystem::path> FindSolver();

class SolverJudge final : public DealJudge {
 public:
  using Report = std::function<void(const std::string& line)>;
  // extraArguments come before the deal: the solver's bounds.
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
