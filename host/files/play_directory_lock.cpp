#include "host/files/play_directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

namespace twofold {

namespace {

const std::string kLockPath(kPlayDirectoryLockName);

// Never through a link, never waiting on a pipe someone put there.
constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

bool IsRegularFile(const Descriptor& file) {
  struct stat info {};
  return ::fstat(file.get(), &info) == 0 && S_ISREG(info.st_mode);
}

// 0 when the lock was had, otherwise the error.
int TryLock(const Descriptor& file, int operation) {
  while (::flock(file.get(), operation | LOCK_NB) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// The working directory's absolute path, or "." when it cannot be had.
std::string WorkingDirectoryName() {
  std::error_code error;
  const std::filesystem::path directory = std::filesystem::current_path(error);
  return error ? std::string(".") : directory.string();
}

}  // namespace

PlayDirectoryLock PlayDirectoryLock::Take() {
  FileLock lock = FileLock::Take(kLockPath, 0, 0644);
  switch (lock.state()) {
    case LockState::Held:
      return {State::Held, std::move(lock)};
    case LockState::HeldByAnother:
      return {State::HeldByAnother, std::move(lock)};
    case LockState::CannotMake:
      return {State::Unavailable, std::move(lock)};
    case LockState::Interrupted:
    case LockState::NotAPlainFile:
    case LockState::Failed:
      break;
  }
  return {State::Refused, std::move(lock)};
}

std::optional<std::string> PlayDirectoryLock::Problem() const {
  if (state_ == State::HeldByAnother) return AlreadyRunningLine();
  if (state_ != State::Refused) return std::nullopt;
  return "Twofold cannot lock its play directory: " +
         LockProblem(lock_, WorkingDirectoryName() + "/" + kLockPath);
}

bool LiveGameHoldsTheLock() {
  const Descriptor file(::open(kLockPath.c_str(), O_RDONLY | kOpenFlags));
  // No lock file, a link or something else in its place: no game can hold it.
  if (!file.valid()) return errno != ENOENT && errno != ELOOP;
  if (!IsRegularFile(file)) return false;
  // A shared lock is had only while no game holds its exclusive one; it goes with the
  // descriptor.
  return TryLock(file, LOCK_SH) != 0;
}

std::string AlreadyRunningLine() {
  return "Twofold is already running in " + WorkingDirectoryName();
}

}  // namespace twofold
