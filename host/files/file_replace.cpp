#include "host/files/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>

#include "host/files/descriptor.h"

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
void SyncDirectory(const std::string& directory) {
  const Descriptor folder(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.valid()) ::fsync(folder.get());
}

// The temporary file, created afresh as a regular file of this process's own. Whatever
// stands at its name is no live process's (no other live process has this id) but the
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

namespace {

std::vector<std::string> EntriesWhere(const std::string& directory,
                                      const std::function<bool(std::string_view)>& wanted) {
  std::vector<std::string> found;
  DIR* folder = ::opendir(directory.c_str());
  if (folder == nullptr) return found;
  while (const dirent* entry = ::readdir(folder)) {
    if (wanted(entry->d_name)) found.emplace_back(entry->d_name);
  }
  ::closedir(folder);
  return found;
}

}  // namespace

std::vector<std::string> TemporaryFilesOf(const std::string& directory, std::string_view name) {
  return EntriesWhere(directory,
                      [name](std::string_view entry) { return IsTemporaryFileOf(entry, name); });
}

std::vector<std::string> TemporaryLookingFiles(const std::string& directory) {
  return EntriesWhere(directory, [](std::string_view entry) {
    return entry.size() > 5 && entry[0] == '.' && entry.ends_with(".tmp");
  });
}

ReplaceOutcome ReplaceFileAt(const std::string& directory, std::string_view name,
                             std::string_view bytes, Durability durability) {
  const std::string path = directory + "/" + std::string(name);
  ReplaceOutcome outcome;
  outcome.temporaryPath = directory + "/" + TemporaryFileName(name);
  const std::string& temporary = outcome.temporaryPath;
  auto failed = [&outcome](int error, bool atTemporary) {
    outcome.error = error;
    outcome.atTemporary = atTemporary;
    return outcome;
  };

  CreatedTemporary created = CreateTemporary(temporary);
  if (!created.file.valid()) return failed(created.error, IsTemporaryNameTrouble(created.error));
  KeepPermissions(path, created.file);
  int error = WriteAll(created.file.get(), bytes);
  if (error == 0 && durability == Durability::Synced && ::fsync(created.file.get()) != 0) {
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
  if (durability == Durability::Synced) SyncDirectory(directory);
  return outcome;
}

}  // namespace twofold
