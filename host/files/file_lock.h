// An exclusive flock on a lock file of its own, held for as long as the FileLock lives;
// the kernel drops it however the process ends. The lock file is opened only as a plain
// file: a directory, a pipe or a link in its place is no lock, and saying so is the
// caller's, never playing on as though it were held.
#pragma once

#include <cstdint>
#include <string>

#include "host/files/descriptor.h"

namespace twofold {

enum class LockState : uint8_t {
  Held,
  HeldByAnother,  // still so when the wait ran out
  Interrupted,    // a signal came while waiting (a request to end, say)
  NotAPlainFile,  // a directory, a pipe, a link or a device stands at the name
  CannotMake,     // no lock file, and none can be made there (a read-only directory)
  Failed,         // the lock file could not be opened or locked: see the error
};

class FileLock {
 public:
  FileLock() = default;
  // Opens the lock file (made when missing, with read and write for its owner alone
  // unless `mode` says more) and takes its lock, waiting at most waitSeconds for
  // another holder to let go (0: not at all).
  static FileLock Take(const std::string& path, double waitSeconds, unsigned mode = 0600);

  LockState state() const { return state_; }
  bool held() const { return state_ == LockState::Held; }
  int error() const { return error_; }  // the cause of Failed

 private:
  FileLock(LockState state, Descriptor file, int error)
      : state_(state), file_(std::move(file)), error_(error) {}

  LockState state_ = LockState::Failed;
  Descriptor file_;
  int error_ = 0;
};

// What a lock that was not had means, for a line that names the lock file.
std::string LockProblem(const FileLock& lock, const std::string& path);

}  // namespace twofold
