#include "tests/e2e/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace twofold::testing {

namespace {

using Clock = std::chrono::steady_clock;

ExitStatus FromWaitStatus(int raw) {
  if (WIFEXITED(raw)) return {true, WEXITSTATUS(raw)};
  return {false, WIFSIGNALED(raw) ? WTERMSIG(raw) : 0};
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void ExecChild(const LaunchOptions& options, std::vector<char*>& argv,
                            const char* outputPath, pid_t parent) {
  // A fresh process group, so that a terminal's Ctrl+C reaches the test, which then
  // stops its children itself; and should the test be killed before it can (a time
  // limit, a broken pipe), the child goes with it.
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(126);  // the test was gone before the line above
  if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0) _exit(126);
  const int input = open("/dev/null", O_RDONLY);
  if (input >= 0) dup2(input, 0);
  const int output = open(outputPath, O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (output >= 0) {
    dup2(output, 1);
    dup2(output, 2);
  }
  for (const int fd : options.closedFds) close(fd);
  // Close what the test has open, except what the child is meant to keep.
  for (int fd = 3; fd < 1024; ++fd) {
    if (fd != options.inheritedFd) close(fd);
  }
  if (options.inheritedFd >= 0) {
    const int flags = fcntl(options.inheritedFd, F_GETFD);
    if (flags >= 0) fcntl(options.inheritedFd, F_SETFD, flags & ~FD_CLOEXEC);
  }
  execvp(argv[0], argv.data());
  _exit(127);
}

}  // namespace

std::string Describe(const ExitStatus& status) {
  if (status.exited) return "exit status " + std::to_string(status.code);
  return std::string("signal ") + std::to_string(status.code) + " (" + strsignal(status.code) + ")";
}

ChildProcess::ChildProcess(const LaunchOptions& options) {
  if (options.argv.empty()) return;
  std::vector<char*> argv;
  for (const std::string& word : options.argv) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  const std::string outputPath = options.outputPath.empty() ? "/dev/null" : options.outputPath;

  // The environment is changed in the child only; the test's own stays as it was.
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    for (const std::string& name : options.unsetEnvironment) unsetenv(name.c_str());
    for (const auto& [name, value] : options.environment) setenv(name.c_str(), value.c_str(), 1);
    ExecChild(options, argv, outputPath.c_str(), parent);
  }
}

std::optional<ExitStatus> ChildProcess::WaitForExit(double timeoutSeconds) {
  if (status_) return status_;
  if (pid_ <= 0) return std::nullopt;
  const auto deadline = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
  for (;;) {
    int raw = 0;
    const pid_t done = waitpid(pid_, &raw, WNOHANG);
    if (done == pid_) {
      status_ = FromWaitStatus(raw);
      return status_;
    }
    if (done < 0) {
      status_ = ExitStatus{false, 0};
      return status_;
    }
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool ChildProcess::Running() {
  return pid_ > 0 && !WaitForExit(0).has_value();
}

void ChildProcess::Stop() {
  if (pid_ <= 0 || status_) return;
  if (WaitForExit(0)) return;
  kill(pid_, SIGTERM);
  if (WaitForExit(2.0)) return;
  kill(pid_, SIGKILL);
  WaitForExit(10.0);
}

CommandResult RunCommand(const LaunchOptions& options, double timeoutSeconds) {
  LaunchOptions withOutput = options;
  std::string temporary;
  if (withOutput.outputPath.empty()) {
    char pattern[] = "/tmp/twofold-command-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd >= 0) close(fd);
    temporary = pattern;
    withOutput.outputPath = temporary;
  }
  CommandResult result;
  {
    ChildProcess child(withOutput);
    result.status = child.WaitForExit(timeoutSeconds);
  }
  std::ifstream file(withOutput.outputPath, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  result.output = text.str();
  if (!temporary.empty()) std::remove(temporary.c_str());
  return result;
}

}  // namespace twofold::testing
