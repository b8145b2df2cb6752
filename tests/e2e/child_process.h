// A process a test starts and always stops again, by its own process id, also when the
// test fails half-way.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace twofold::testing {

struct LaunchOptions {
  std::vector<std::string> argv;                                 // argv[0] is looked up on the PATH
  std::string workingDirectory;                                  // empty: the test's own
  std::vector<std::pair<std::string, std::string>> environment;  // set on top of ours
  std::vector<std::string> unsetEnvironment;
  std::string outputPath;      // standard output and error; empty: /dev/null
  int inheritedFd = -1;        // kept open in the child under the same number
  std::vector<int> closedFds;  // of 0, 1 and 2: closed in the child, as `2>&-` does
};

struct ExitStatus {
  bool exited = false;  // false: ended by a signal
  int code = 0;         // the exit code, or the signal number
  friend bool operator==(const ExitStatus&, const ExitStatus&) = default;
};

std::string Describe(const ExitStatus& status);

class ChildProcess {
 public:
  explicit ChildProcess(const LaunchOptions& options);
  ~ChildProcess() { Stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  bool started() const { return pid_ > 0; }
  // The exit status, once the process has ended within the time given.
  std::optional<ExitStatus> WaitForExit(double timeoutSeconds);
  bool Running();
  // SIGTERM, a moment's grace, then SIGKILL; reaps the process. Does nothing twice.
  void Stop();

 private:
  pid_t pid_ = -1;
  std::optional<ExitStatus> status_;
};

struct CommandResult {
  std::optional<ExitStatus> status;  // empty when it did not end in time (it was stopped)
  std::string output;                // standard output and error together
  bool Succeeded() const { return status && status->exited && status->code == 0; }
};

// Runs a command to its end, or stops it after the time given.
CommandResult RunCommand(const LaunchOptions& options, double timeoutSeconds);

}  // namespace twofold::testing
