#include "host/files/working_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

namespace twofold {

namespace {

// 0 when every byte was written, otherwise the error.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

// Makes the rename itself durable: the directory entry lives in the directory.
void SyncWorkingDirectory() {
  const Descriptor directory(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.valid()) ::fsync(directory.get());
}

std::vector<std::string> TemporaryFilesOf(std::string_view name) {
  std::vector<std::string> found;
  DIR* directory = ::opendir(".");
  if (directory == nullptr) return found;
  while (const dirent* entry = ::readdir(directory)) {
    if (IsTemporaryFileOf(entry->d_name, name)) found.emplace_back(entry->d_name);
  }
  ::closedir(directory);
  return found;
}

// The temporary file, created afresh as a regular file of this process's own. Whatever
// stands at its name is no live game's (no other live process has this id) but the
// leftover of one that had the id before: it goes, unless it is a directory.
struct CreatedTemporary {
  Descriptor file;
  int error = 0;
};

CreatedTemporary CreateTemporary(const std::string& temporary) {
  constexpr int kFlags =
      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  Descriptor file(::open(temporary.c_str(), kFlags, 0644));
  if (!file.valid() && errno == EEXIST && ::unlink(temporary.c_str()) == 0) {
    file = Descriptor(::open(temporary.c_str(), kFlags, 0644));
  }
  if (!file.valid()) return {{}, errno};
  struct stat info {};
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return {{}, EEXIST};
  return {std::move(file), 0};
}

// The permission bits of the file being replaced go over to the new one; a new file
// gets the usual ones.
void KeepPermissions(const std::string& path, const Descriptor& temporary) {
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    ::fchmod(temporary.get(), old.st_mode & 0777);
  }
}

bool IsTemporaryNameTrouble(int error) {
  return error == EEXIST || error == EISDIR || error == ELOOP;
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

std::string TemporaryFileName(std::string_view name) {
  std::string temporary = ".";
  temporary += name;
  temporary += '.';
  temporary += std::to_string(::getpid());
  temporary += ".tmp";
  return temporary;
}

bool IsTemporaryFileOf(std::string_view entry, std::string_view name) {
  if (entry.size() < name.size() + 5 || entry[0] != '.' || entry.substr(1, name.size()) != name ||
      !entry.ends_with(".tmp")) {
    return false;
  }
  const std::string_view middle = entry.substr(1 + name.size(), entry.size() - name.size() - 5);
  if (middle.empty()) return true;  // an earlier version's ".NAME.tmp"
  return middle.size() > 1 && middle[0] == '.' &&
         std::all_of(middle.begin() + 1, middle.end(), [](char c) { return c >= '0' && c <= '9'; });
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
  const std::vector<std::string> leftovers = TemporaryFilesOf(name);
  if (leftovers.empty()) return;
  if (!lock_.held() && LiveGameHoldsTheLock()) return;
  for (const std::string& leftover : leftovers) {
    // A replace leaves only a plain file; a directory of that name is someone's own.
    struct stat info {};
    if (::lstat(leftover.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) continue;
    ::unlink(leftover.c_str());
  }
}

FileBytes WorkingDirectory::Read(std::string_view name, size_t maxBytes) {
  if (!IsPlainFileName(name)) return {FileStatus::AccessError, {}};
  ClearLeftovers(name);
  const std::string path(name);
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!file.valid()) {
    return {errno == ENOENT ? FileStatus::NotFound : FileStatus::AccessError, {}};
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return {FileStatus::AccessError, {}};
  }
  FileBytes result{FileStatus::Ok, {}};
  const auto expected = static_cast<size_t>(info.st_size);
  result.bytes.resize(expected < maxBytes ? expected : maxBytes);
  size_t filled = 0;
  // The size may change under us; read until the end or the limit, whichever is first.
  for (;;) {
    if (filled == result.bytes.size()) {
      if (filled >= maxBytes) break;
      result.bytes.resize(filled + 4096 < maxBytes ? filled + 4096 : maxBytes);
    }
    const ssize_t got =
        ::read(file.get(), result.bytes.data() + filled, result.bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      return {FileStatus::AccessError, {}};
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  result.bytes.resize(filled);
  return result;
}

WriteResult WorkingDirectory::Replace(std::string_view name, std::string_view bytes) {
  if (!IsPlainFileName(name)) return {WriteStatus::AccessError, {}};
  ClearLeftovers(name);
  const std::string path(name);
  const std::string temporary = TemporaryFileName(name);
  // The report names the temporary file when the trouble lies at its name, and the
  // file itself when it lies with the disk or the directory.
  auto failed = [&](int error, bool atTemporary) {
    return WriteResult{WriteStatusOf(error), atTemporary ? temporary : std::string()};
  };

  CreatedTemporary created = CreateTemporary(temporary);
  if (!created.file.valid()) return failed(created.error, IsTemporaryNameTrouble(created.error));
  KeepPermissions(path, created.file);
  int error = WriteAll(created.file.get(), bytes);
  if (error == 0 && durability_ == Durability::Synced && ::fsync(created.file.get()) != 0) {
    error = errno;
  }
  if (!created.file.Close() && error == 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return failed(error, false);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    error = errno;
    ::unlink(temporary.c_str());
    // A temporary file gone before its rename was taken away by someone else.
    return failed(error, error == ENOENT);
  }
  if (durability_ == Durability::Synced) SyncWorkingDirectory();
  return {};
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
