/*
 * Starts a program with posix_spawn and then takes turns between waitpid and sigtimedwait, so that
 * the child's end, a request to stop and the bound are all met in one loop without a signal
 * handler. The constructor blocks the signals that loop takes; the destructor puts the caller's
 * mask and SIGCHLD action back. A stop signal once taken lives on only in stopped_, which Stopped
 * and Run share.
 */
#include "stats/bounded_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>

extern char** environ;

namespace twofold {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

double MonotonicSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

timespec Timeout(double seconds) {
  const double whole = std::floor(seconds);
  // Only the fraction goes into the nanoseconds, which must stay below a thousand million: 2.25
  // seconds become 2 and 250000000.
  return {static_cast<time_t>(whole), static_cast<long>((seconds - whole) * 1e9)};
}

// The child's spawn, with the parent's held-back signals let go and every one of them
// at its default.
class SpawnSettings {
 public:
  explicit SpawnSettings(const sigset_t& childMask, const sigset_t& defaults) {
    posix_spawn_file_actions_init(&actions_);
    posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions_, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_init(&attributes_);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setsigmask(&attributes_, &childMask);
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
  }
  ~SpawnSettings() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;

  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_{};
  posix_spawnattr_t attributes_{};
};

void KillAndReap(pid_t child) {
  ::kill(child, SIGKILL);
  // SIGKILL cannot be caught or ignored, so this wait has no bound of its own. It leaves no zombie
  // behind.
  while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

BoundedRunner::BoundedRunner() {
  sigemptyset(&stops_);
  for (const int signal : kStopSignals) sigaddset(&stops_, signal);
  held_ = stops_;
  sigaddset(&held_, SIGCHLD);
  pthread_sigmask(SIG_BLOCK, &held_, &previousMask_);
  // A child's end must leave it to be waited for, whatever the caller's parent set.
  struct sigaction childDefault {};
  childDefault.sa_handler = SIG_DFL;
  // Were SIGCHLD ignored, the kernel would reap the child itself and waitpid would fail with
  // ECHILD, which Run reports as Failed.
  sigaction(SIGCHLD, &childDefault, &previousChildAction_);
}

BoundedRunner::~BoundedRunner() {
  // Comes before the mask, so that a SIGCHLD still pending meets the caller's own action.
  sigaction(SIGCHLD, &previousChildAction_, nullptr);
  pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

bool BoundedRunner::Stopped() {
  const timespec now{0, 0};
  // The zero timeout only polls. Taking a signal removes it from the pending ones, so a later call
  // could not find it again without the flag.
  if (!stopped_) stopped_ = sigtimedwait(&stops_, nullptr, &now) > 0;
  return stopped_;
}

ChildOutcome BoundedRunner::Run(const std::filesystem::path& program,
                                std::vector<std::string> words, double patienceSeconds) {
  if (Stopped()) return {ChildEnd::Stopped, 0};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const SpawnSettings settings(previousMask_, held_);
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), settings.actions(), settings.attributes(), argv.data(),
                  environ) != 0) {
    return {ChildEnd::Failed, 0};
  }
  const double giveUpAt = MonotonicSeconds() + patienceSeconds;
  for (;;) {
    int status = 0;
    // Asked before the clock, so a child found ended at the bound counts as Exited, not TimedOut.
    const pid_t ended = ::waitpid(child, &status, WNOHANG);
    if (ended == child) {
      if (!WIFEXITED(status)) return {ChildEnd::Failed, 0};
      return {ChildEnd::Exited, WEXITSTATUS(status)};
    }
    if (ended < 0 && errno != EINTR) return {ChildEnd::Failed, 0};
    const double left = giveUpAt - MonotonicSeconds();
    if (left <= 0) {
      KillAndReap(child);
      return {ChildEnd::TimedOut, 0};
    }
    // Wakes at the child's end, a request to stop, or the bound.
    const timespec wait = Timeout(left);
    // On a timeout or an interruption sigtimedwait gives -1, which sigismember does not answer
    // with 1, and SIGCHLD is not in stops_: both go round again to waitpid and the clock.
    if (sigismember(&stops_, sigtimedwait(&held_, nullptr, &wait)) == 1) {
      stopped_ = true;
      KillAndReap(child);
      return {ChildEnd::Stopped, 0};
    }
  }
}

}  // namespace twofold
