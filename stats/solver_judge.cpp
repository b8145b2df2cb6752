/*
 * Finds the solver program, runs it on the deal of one game and turns its exit status into a
 * verdict. The deal is passed by its name where the record has one, else as a game file in a
 * temporary directory that lasts until the run is over. A stop, a timeout or a failed run gives
 * NotJudged, which is no verdict, so the deal can be asked about again another time.
 */
#include "stats/solver_judge.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <system_error>

#include "stats/position_text.h"
#include "table/game_file_layout.h"

namespace twofold {

namespace {

namespace fs = std::filesystem;

constexpr int kWinnable = 0;
constexpr int kNotWinnable = 1;
constexpr int kUnknown = 3;

// A directory of its own for the game file, gone with it.
class JudgeDirectory {
 public:
  JudgeDirectory() {
    std::error_code error;
    // mkdtemp writes the name it chose over the six X's, so it needs a writable string. path_ is
    // set on success alone; empty, it tells WriteStartFile and the destructor that there is no
    // directory.
    std::string pattern = (fs::temp_directory_path(error) / "twofold-judge-XXXXXX").string();
    if (!error && ::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  // A copy would remove the directory while the other object still used it.
  JudgeDirectory(const JudgeDirectory&) = delete;
  JudgeDirectory& operator=(const JudgeDirectory&) = delete;
  ~JudgeDirectory() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// "HH:MM:SS.hh", as the record names a first deal.
bool IsTimeOfDayName(std::string_view name) {
  // Looks at the length and the separators, not the digits: 13:58:02.37 has 11 characters and
  // passes, 8421376 has 7 and does not. The length comes first, so that the indexes are in range.
  return name.size() == 11 && name[2] == ':' && name[5] == ':' && name[8] == '.';
}

std::string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g seconds", seconds);
  return text;
}

// The start position as the game file the solver reads.
std::optional<fs::path> WriteStartFile(const GameRecord& game, const fs::path& directory) {
  const std::optional<TableState> start = PositionFromText(game.start);
  if (!start || directory.empty()) return std::nullopt;
  const fs::path file = directory / "deal.dat";
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << GameFileText(*start);
  out.close();
  // Tested after the close, which flushes the buffer: a full disk may not show before that.
  if (!out) return std::nullopt;
  return file;
}

}  // namespace

std::optional<fs::path> FindSolver() {
  std::error_code error;
  // The link leads to the running executable itself, whatever path or working directory the game
  // was started with.
  const fs::path game = fs::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  const fs::path solver = game.parent_path() / "twofold-solve";
  // access also succeeds for a directory that may be entered, hence the second test.
  if (::access(solver.c_str(), X_OK) != 0 || !fs::is_regular_file(solver, error)) {
    return std::nullopt;
  }
  return solver;
}

Winnable SolverJudge::Judge(const GameRecord& game) {
  std::vector<std::string> words{solver_.string()};
  words.insert(words.end(), extraArguments_.begin(), extraArguments_.end());
  // Declared outside the branches so that the directory outlives the run: the solver has to find
  // the file there, and it is removed when Judge returns.
  std::optional<JudgeDirectory> directory;
  if (game.deal == "unshuffled") {
    words.push_back("--unshuffled");
  } else if (IsTimeOfDayName(game.deal)) {
    words.push_back("--deal");
    words.push_back(game.deal);
  } else if (!game.deal.empty()) {
    words.push_back("--seed-state");
    words.push_back(game.deal);
  } else {
    directory.emplace();
    const std::optional<fs::path> file = WriteStartFile(game, directory->path());
    if (!file) return Winnable::NotJudged;
    words.push_back(file->string());
  }
  // A stop asked for earlier ends the matter here, before a question is reported or a solver
  // started.
  if (runner_.Stopped()) return Winnable::NotJudged;
  report_("twofold: asking twofold-solve whether the deal of the game of " + game.started +
          " can be won");
  const ChildOutcome outcome = runner_.Run(solver_, std::move(words), patienceSeconds_);
  if (outcome.end == ChildEnd::Exited) {
    switch (outcome.status) {
      case kWinnable:
        return Winnable::Yes;
      case kNotWinnable:
        return Winnable::No;
      case kUnknown:
        return Winnable::Unknown;
      default:
        // An exit with another status, such as 2, is no verdict: it goes on to the second switch
        // and is reported like a failed run.
        break;
    }
  }
  switch (outcome.end) {
    case ChildEnd::Stopped:
      report_("twofold: stopped; the verdicts found so far are kept");
      break;
    case ChildEnd::TimedOut:
      report_("twofold: twofold-solve did not answer about the deal of the game of " +
              game.started + " within " + SecondsText(patienceSeconds_) + "; it was stopped");
      break;
    case ChildEnd::Exited:
    case ChildEnd::Failed:
      report_("twofold: twofold-solve could not judge the deal of the game of " + game.started);
      break;
  }
  return Winnable::NotJudged;
}

}  // namespace twofold
