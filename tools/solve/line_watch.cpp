/*
 * Plays a winning line in the game's window by starting the game as a child process and waiting
 * for it. The script, and the saved game if there is one, are written to a scratch directory whose
 * paths go on the child's command line. That directory must outlive the child, so WatchLine holds
 * it until it returns. SIGINT is ignored in the solver from before the spawn until the child has
 * ended, then set back to what it was.
 */
#include "tools/solve/line_watch.h"

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <vector>

#include "tools/solve/play_files.h"
#include "tools/solve/single_solve.h"

extern char** environ;

namespace twofold::solve {

namespace fs = std::filesystem;

namespace {

// Returns the status as well as printing the reason, so that each early exit of WatchLine is one
// statement.
int CannotWatch(const std::string& why) {
  std::cerr << "twofold-solve: cannot show the line in the game's window: " << why << '\n';
  return kStatusBadInput;
}

// The game beside the solver: the build's own, or the installed launcher, which hands
// a watch straight to the game.
std::optional<fs::path> GameBesideSolver() {
  const fs::path game = GameBeside();
  if (!game.has_parent_path() || ::access(game.c_str(), X_OK) != 0) return std::nullopt;
  return game;
}

// The directory holding the script while the game plays it, removed afterwards.
struct ScratchDirectory {
  ScratchDirectory() {
    std::error_code failure;
    // mkdtemp needs the six X at the end and overwrites them in place, so the pattern has to be a
    // writable string.
    std::string pattern =
        (fs::temp_directory_path(failure) / "twofold-solve-watch-XXXXXX").string();
    // On failure path stays empty, which WatchLine tests and the destructor takes as nothing to
    // remove.
    if (!failure && ::mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
  // A copy would remove the directory while the first owner still uses it.
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  fs::path path;
};

}  // namespace

int WatchLine(const LineToWatch& line) {
  const std::optional<fs::path> game = GameBesideSolver();
  if (!game) return CannotWatch("no twofold beside twofold-solve");
  const ScratchDirectory scratch;
  if (scratch.path.empty()) return CannotWatch("no temporary directory for its script");
  const fs::path script = scratch.path / "line.script";
  // The temporary stream closes at the end of this statement, so the size check below sees all
  // that was written.
  std::ofstream(script, std::ios::binary) << line.script;
  std::error_code failure;
  // A full disk shows up here as a file shorter than the script.
  if (fs::file_size(script, failure) != line.script.size() || failure) {
    return CannotWatch("cannot write " + script.string());
  }

  std::vector<std::string> words{game->string(), "--watch", script.string()};
  if (!line.start.empty()) words.insert(words.end(), {"--start", line.start});
  if (line.savedGame) {
    const fs::path saved = scratch.path / "savegame.dat";
    std::ofstream(saved, std::ios::binary) << *line.savedGame;
    if (fs::file_size(saved, failure) != line.savedGame->size() || failure) {
      return CannotWatch("cannot write " + saved.string());
    }
    words.insert(words.end(), {"--saved-game", saved.string()});
  }
  std::vector<char*> arguments;
  // These pointers lead into the strings of words, which must not change or grow from here until
  // the spawn.
  for (std::string& word : words) arguments.push_back(word.data());
  // The argument list must end in a null pointer.
  arguments.push_back(nullptr);

  // Ctrl+C reaches the game, which ends the watch; the solver stays to clear its
  // directory. The game gets the default again.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t interrupt;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  // An ignored signal stays ignored across an exec, so without this reset Ctrl+C would not end the
  // game either.
  posix_spawnattr_setsigdefault(&attributes, &interrupt);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  struct sigaction ignore {};
  struct sigaction previous {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGINT, &ignore, &previous);
  pid_t child = 0;
  const int spawned =
      ::posix_spawn(&child, arguments[0], nullptr, &attributes, arguments.data(), environ);
  posix_spawnattr_destroy(&attributes);
  int status = 0;
  if (spawned == 0) {
    // A signal handled during the wait interrupts it with EINTR, and the child still has to be
    // collected.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  ::sigaction(SIGINT, &previous, nullptr);
  // Tested after SIGINT is restored, so that a failed start does not leave it ignored.
  if (spawned != 0) return CannotWatch(game->string() + " did not start");
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // The game was ended by a signal and has no exit status of its own.
  return kStatusBadInput;
}

}  // namespace twofold::solve
