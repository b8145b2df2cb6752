// The files of the working directory, by plain name, as every host offers them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/files/file_replace.h"
#include "host/files/play_directory_lock.h"
#include "host/host.h"

namespace twofold {

// A plain name: no directory part, not empty, not "." or "..". Anything else is
// refused, so that no name can reach outside the working directory.
bool IsPlainFileName(std::string_view name);

// A replace writes ".NAME.PID.tmp" (PID this process's id) beside NAME and renames it
// over NAME. A replace cut short by a crash leaves that temporary file behind; reading
// NAME, asking whether it exists or replacing it removes such leftovers (and the
// ".NAME.tmp" of earlier versions), but only while no other live game holds the play
// directory's lock, since one that does may be writing its own.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(Durability durability, PlayDirectoryLock lock = {})
      : durability_(durability), lock_(std::move(lock)) {}

  FileBytes Read(std::string_view name, size_t maxBytes);
  // The new file keeps the permission bits of the file it replaces.
  WriteResult Replace(std::string_view name, std::string_view bytes);
  bool Exists(std::string_view name);
  bool Remove(std::string_view name);

 private:
  void ClearLeftovers(std::string_view name);

  Durability durability_ = Durability::Synced;
  PlayDirectoryLock lock_;
  // While this process holds the lock no other game writes here: the directory is
  // looked through for leftovers once, not at every file the start-up reads, and only a
  // replace of this process's that failed can leave another.
  std::optional<std::vector<std::string>> leftoverCandidates_;
};

// The cause a failed system call's error number stands for.
WriteStatus WriteStatusOf(int error);

}  // namespace twofold
