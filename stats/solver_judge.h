// Asks twofold-solve whether a deal can be won: the deal by its name where it has one
// (--deal for a time of day, --seed-state for the generator's state, --unshuffled),
// else its start position as a game file in a directory of its own. The solver runs
// without a shell, with fixed arguments, its output left unseen; its exit status is the
// verdict (0 winnable, 1 not, 3 unknown). One that does not end in time is killed, and
// a request to stop (Ctrl+C) kills it and asks nothing more.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "stats/bounded_runner.h"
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
  // extraArguments come before the deal: the solver's bounds. A solver still at work
  // after patienceSeconds (its own bound and a good margin) has hung, and is killed.
  SolverJudge(std::filesystem::path solver, std::vector<std::string> extraArguments,
              double patienceSeconds, Report report)
      : solver_(std::move(solver)),
        extraArguments_(std::move(extraArguments)),
        patienceSeconds_(patienceSeconds),
        report_(std::move(report)) {}

  Winnable Judge(const GameRecord& game) override;
  bool Stopped() override { return runner_.Stopped(); }

 private:
  std::filesystem::path solver_;
  std::vector<std::string> extraArguments_;
  double patienceSeconds_ = 0;
  Report report_;
  BoundedRunner runner_;
};

}  // namespace twofold
