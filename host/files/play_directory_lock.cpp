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

}  // namespace

PlayDirectoryLock PlayDirectoryLock::Take() {
  Descriptor file(::open(kLockPath.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0644));
  // A directory the player may not write to can still hold a lock file of an earlier game.
  if (!file.valid()) file = Descriptor(::open(kLockPath.c_str(), O_RDONLY | kOpenFlags));
  if (!file.valid() || !IsRegularFile(file)) return {State::Unavailable, {}};
  const int error = TryLock(file, LOCK_EX);
  if (error == EWOULDBLOCK) return {State::HeldByAnother, {}};
  if (error != 0) return {State::Unavailable, {}};
  return {State::Held, std::move(file)};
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
  std::error_code error;
  const std::filesystem::path directory = std::filesystem::current_path(error);
  return "Twofold is already running in " + (error ? std::string(".") : directory.string());
}

}  // namespace twofold
