#include "stats/solver_judge.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/game_file.h"
#include "stats/position_text.h"

extern char** environ;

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
    std::string pattern = (fs::temp_directory_path(error) / "twofold-judge-XXXXXX").string();
    if (!error && ::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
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

// The start position as the game file the solver reads.
std::optional<fs::path> WriteStartFile(const GameRecord& game, const fs::path& directory) {
  const std::optional<TableState> start = PositionFromText(game.start);
  if (!start || directory.empty()) return std::nullopt;
  const fs::path file = directory / "deal.dat";
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << GameFileText(*start);
  out.close();
  if (!out) return std::nullopt;
  return file;
}

}  // namespace

std::optional<fs::path> FindSolver() {
  std::error_code error;
  const fs::path game = fs::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  const fs::path solver = game.parent_path() / "twofold-solve";
  if (::access(solver.c_str(), X_OK) != 0 || !fs::is_regular_file(solver, error)) {
    return std::nullopt;
  }
  return solver;
}

Winnable SolverJudge::Judge(const GameRecord& game) {
  std::vector<std::string> arguments = extraArguments_;
  std::optional<JudgeDirectory> directory;
  if (game.deal == "unshuffled") {
    arguments.push_back("--unshuffled");
  } else if (!game.deal.empty()) {
    arguments.push_back("--deal");
    arguments.push_back(game.deal);
  } else {
    directory.emplace();
    const std::optional<fs::path> file = WriteStartFile(game, directory->path());
    if (!file) return Winnable::NotJudged;
    arguments.push_back(file->string());
  }
  report_("twofold: asking twofold-solve whether the deal of the game of " + game.started +
          " can be won");
  switch (Run(arguments).value_or(-1)) {
    case kWinnable:
      return Winnable::Yes;
    case kNotWinnable:
      return Winnable::No;
    case kUnknown:
      return Winnable::Unknown;
    default:
      report_("twofold: twofold-solve could not judge the deal of the game of " + game.started);
      return Winnable::NotJudged;
  }
}

std::optional<int> SolverJudge::Run(const std::vector<std::string>& arguments) {
  std::vector<std::string> words{solver_.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, solver_.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

}  // namespace twofold
