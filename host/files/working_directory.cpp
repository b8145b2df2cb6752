/*
 * Serves files of the current directory by plain name. A read, a replace or a lookup first clears
 * away temporary files that earlier replaces of that name left behind. The play directory lock
 * decides how: its holder scans the directory once and then works from the remembered candidates,
 * while a process without it scans each time and deletes nothing if a live game may hold the lock.
 */
#include "host/files/working_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "host/files/bounded_read.h"

namespace twofold {

// A slash would lead out of the directory, and a NUL would end the path early once it is passed as
// a C string.
bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

WriteStatus WriteStatusOf(int error) {
  switch (error) {
    case 0:
      return WriteStatus::Ok;
    case ENOSPC:
    case EDQUOT:
      return WriteStatus::DiskFull;
    case ENOENT:
    case ENOTDIR:
      return WriteStatus::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return WriteStatus::PermissionDenied;
    default:
      return WriteStatus::AccessError;
  }
}

void WorkingDirectory::ClearLeftovers(std::string_view name) {
  std::vector<std::string> leftovers;
  if (lock_.held()) {
    if (!leftoverCandidates_) leftoverCandidates_ = TemporaryLookingFiles(".");
    // A match leaves the list before its removal is tried, so later calls do not try it again.
    std::erase_if(*leftoverCandidates_, [&](const std::string& candidate) {
      if (!IsTemporaryFileOf(candidate, name)) return false;
      leftovers.push_back(candidate);
      return true;
    });
  } else {
    leftovers = TemporaryFilesOf(".", name);
  }
  if (leftovers.empty()) return;
  // Without the lock, a temporary file found here may be one a running game is still writing. The
  // question is put only once there is something to delete.
  if (!lock_.held() && LiveGameHoldsTheLock()) return;
  for (const std::string& leftover : leftovers) {
    // A replace leaves only a plain file; a directory of that name is someone's own.
    struct stat info {};
    // lstat judges a link itself, not its target, and unlink then removes just the link.
    if (::lstat(leftover.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) continue;
    ::unlink(leftover.c_str());
  }
}

FileBytes WorkingDirectory::Read(std::string_view name, size_t maxBytes) {
  if (!IsPlainFileName(name)) return {FileStatus::AccessError, {}};
  ClearLeftovers(name);
  BoundedRead read = ReadFileUpTo(std::string(name), maxBytes, LinkRule::Follow);
  switch (read.state) {
    case ReadState::Read:
      return {FileStatus::Ok, std::move(read.bytes)};
    case ReadState::Missing:
      return {FileStatus::NotFound, {}};
    case ReadState::NotAPlainFile:
    case ReadState::Failed:
      break;
  }
  return {FileStatus::AccessError, {}};
}

WriteResult WorkingDirectory::Replace(std::string_view name, std::string_view bytes) {
  if (!IsPlainFileName(name)) return {WriteStatus::AccessError, {}};
  ClearLeftovers(name);
  const ReplaceOutcome outcome = ReplaceFileAt(".", name, bytes, durability_);
  if (outcome.error == 0) return {};
  // The list was filled before this replace, so a temporary file it could not remove would be
  // missed; adding the name lets the next call clear it.
  if (leftoverCandidates_) leftoverCandidates_->push_back(TemporaryFileName(name));
  // The report names the temporary file when the trouble lies at its name, and the
  // file itself when it lies with the disk or the directory.
  return {WriteStatusOf(outcome.error),
          outcome.atTemporary ? TemporaryFileName(name) : std::string()};
}

bool WorkingDirectory::Exists(std::string_view name) {
  if (!IsPlainFileName(name)) return false;
  ClearLeftovers(name);
  const std::string path(name);
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool WorkingDirectory::Remove(std::string_view name) {
  if (!IsPlainFileName(name)) return false;
  const std::string path(name);
  return ::unlink(path.c_str()) == 0;
}

}  // namespace twofold
