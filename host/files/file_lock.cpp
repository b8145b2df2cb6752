#include "host/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>

#include <cerrno>
#include <cstring>

namespace twofold {

namespace {

// Never through a link, never waiting on a pipe someone put there.
constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
constexpr long kRetryNanoseconds = 5 * 1000 * 1000;

double MonotonicSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The lock file as a plain file, or why not.
struct Opened {
  Descriptor file;
  LockState problem = LockState::Held;
  int error = 0;
};

Opened OpenLockFile(const std::string& path, unsigned mode) {
  Descriptor file(::open(path.c_str(), O_RDWR | O_CREAT | kOpenFlags, mode));
  int error = file.valid() ? 0 : errno;
  // A directory one may not write to can still hold the lock file of an earlier game,
  // and a lock file of another's may be readable only: a lock needs no more.
  if (!file.valid() && error != EISDIR && error != ELOOP) {
    file = Descriptor(::open(path.c_str(), O_RDONLY | kOpenFlags));
    if (!file.valid()) {
      if (errno == ENOENT && (error == EACCES || error == EROFS || error == EPERM)) {
        return {{}, LockState::CannotMake, error};
      }
      if (errno != ELOOP) return {{}, LockState::Failed, errno};
      error = ELOOP;
    }
  }
  if (!file.valid()) return {{}, LockState::NotAPlainFile, error};
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return {{}, LockState::Failed, errno};
  if (!S_ISREG(info.st_mode)) return {{}, LockState::NotAPlainFile, 0};
  return {std::move(file), LockState::Held, 0};
}

}  // namespace

FileLock FileLock::Take(const std::string& path, double waitSeconds, unsigned mode) {
  Opened opened = OpenLockFile(path, mode);
  if (opened.problem != LockState::Held) return {opened.problem, {}, opened.error};
  const double giveUpAt = MonotonicSeconds() + waitSeconds;
  for (;;) {
    if (::flock(opened.file.get(), LOCK_EX | LOCK_NB) == 0) {
      return {LockState::Held, std::move(opened.file), 0};
    }
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return {LockState::Failed, {}, errno};
    if (MonotonicSeconds() >= giveUpAt) return {LockState::HeldByAnother, {}, 0};
    // A sleep is never restarted after a signal's handler, whatever its flags: the
    // wait ends with the signal.
    const timespec pause{0, kRetryNanoseconds};
    if (::nanosleep(&pause, nullptr) != 0 && errno == EINTR) {
      return {LockState::Interrupted, {}, 0};
    }
  }
}

std::string LockProblem(const FileLock& lock, const std::string& path) {
  switch (lock.state()) {
    case LockState::Held:
      return {};
    case LockState::HeldByAnother:
      return path + " is held by another process";
    case LockState::Interrupted:
      return "the wait for " + path + " was cut short by a signal";
    case LockState::NotAPlainFile:
      return path + " is not a plain file (remove it)";
    case LockState::CannotMake:
      return path + " cannot be made: " + std::strerror(lock.error());
    case LockState::Failed:
      return path + ": " + std::strerror(lock.error());
  }
  return {};
}

}  // namespace twofold
