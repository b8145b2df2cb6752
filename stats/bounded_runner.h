// The solver run as a child that cannot hang the summary: waited for at most a bound,
// then killed; and a request to stop (Ctrl+C, SIGTERM, a closed terminal) that ends the
// wait, kills the child and is kept, so that what was found before it is kept too.
#pragma once

#include <signal.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace twofold {

enum class ChildEnd : uint8_t {
  Exited,    // with its exit status
  Failed,    // it could not be started, or ended by a signal of its own
  TimedOut,  // it was killed at the bound
  Stopped,   // a request to stop came: it was killed
};

struct ChildOutcome {
  ChildEnd end = ChildEnd::Failed;
  int status = 0;  // the exit status when it Exited
};

// Runs children one at a time. While it lives, the signals that ask to stop (SIGINT,
// SIGTERM, SIGHUP) and a child's end (SIGCHLD) are held back in this thread, to be
// taken only while a child is waited for; a child starts with none of them held back
// or ignored.
class BoundedRunner {
 public:
  BoundedRunner();
  ~BoundedRunner();
  BoundedRunner(const BoundedRunner&) = delete;
  BoundedRunner& operator=(const BoundedRunner&) = delete;

  // Runs the program with the words (argv[0] first), its standard streams on
  // /dev/null, and waits for it at most patienceSeconds. Once a request to stop has
  // come, nothing more is run.
  ChildOutcome Run(const std::filesystem::path& program, std::vector<std::string> words,
                   double patienceSeconds);
  // Whether a request to stop has come.
  bool Stopped();

 private:
  sigset_t held_{};
  sigset_t stops_{};
  sigset_t previousMask_{};
  struct sigaction previousChildAction_ {};
  bool stopped_ = false;
};

}  // namespace twofold
