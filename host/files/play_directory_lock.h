// One game per play directory. A game holds an exclusive flock on ".twofold.lock" in
// its working directory for as long as it runs; the kernel drops it however the game
// ends, so a crash never leaves the directory locked. The lock file itself stays: a
// game that removed it on its way out could let the next two lock two different files
// of the same name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/files/file_lock.h"

namespace twofold {

inline constexpr std::string_view kPlayDirectoryLockName = ".twofold.lock";

class PlayDirectoryLock {
 public:
  enum class State : uint8_t {
    NotTaken,       // nobody asked (a host of the tests)
    Held,           // this process holds it
    HeldByAnother,  // a live game holds it
    Unavailable,    // there is no lock file and none can be made (nothing can be written
                    // here either): play without
    Refused,        // something else than a plain file stands at the lock's name, or the
                    // lock file cannot be opened: no game can be sure to be alone here
  };

  PlayDirectoryLock() = default;
  // Takes the working directory's lock, without waiting.
  static PlayDirectoryLock Take();

  State state() const { return state_; }
  bool held() const { return state_ == State::Held; }
  // The line that says why no game may start here (another runs here, or the lock
  // file is not one); nothing when a game may.
  std::optional<std::string> Problem() const;

 private:
  PlayDirectoryLock(State state, FileLock lock) : state_(state), lock_(std::move(lock)) {}

  State state_ = State::NotTaken;
  FileLock lock_;
};

// Whether some live game holds the working directory's lock; asked by a process that
// does not hold it itself. False when there is no lock file; true when it cannot tell.
bool LiveGameHoldsTheLock();

// "Twofold is already running in DIR", DIR the working directory's absolute path.
std::string AlreadyRunningLine();

}  // namespace twofold
