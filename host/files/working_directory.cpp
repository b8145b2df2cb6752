#include "host/files/working_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace twofold {

namespace {

// Closes a descriptor on every path out of a function.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and tells whether the close succeeded (a write error can show here).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_ = -1;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Makes the rename itself durable: the directory entry lives in the directory.
void SyncWorkingDirectory() {
  Descriptor directory(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() >= 0) ::fsync(directory.get());
}

// A replace that was cut short (the process killed between writing ".NAME.tmp" and the
// rename) leaves its temporary file behind; NAME itself is still the old file. The
// next look at NAME clears that leftover, so a crash leaves nothing in the directory
// that a normal run does not. Only a plain file or link is removed, never a directory.
void RemoveStaleTemporary(std::string_view name) {
  const std::string temporary = TemporaryFileName(name);
  struct stat info {};
  if (::lstat(temporary.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return;
  ::unlink(temporary.c_str());
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

std::string TemporaryFileName(std::string_view name) {
  std::string temporary = ".";
  temporary += name;
  temporary += ".tmp";
  return temporary;
}

FileBytes ReadWorkingFile(std::string_view name, size_t maxBytes) {
  if (!IsPlainFileName(name)) return {FileStatus::AccessError, {}};
  RemoveStaleTemporary(name);
  const std::string path(name);
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.get() < 0) {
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

bool ReplaceWorkingFile(std::string_view name, std::string_view bytes, Durability durability) {
  if (!IsPlainFileName(name)) return false;
  const std::string path(name);
  const std::string temporary = TemporaryFileName(name);
  Descriptor file(
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
  if (file.get() < 0) return false;
  bool written = WriteAll(file.get(), bytes);
  if (written && durability == Durability::Synced) written = ::fsync(file.get()) == 0;
  written = file.Close() && written;
  if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  if (durability == Durability::Synced) SyncWorkingDirectory();
  return true;
}

bool WorkingFileExists(std::string_view name) {
  if (!IsPlainFileName(name)) return false;
  RemoveStaleTemporary(name);
  const std::string path(name);
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool RemoveWorkingFile(std::string_view name) {
  if (!IsPlainFileName(name)) return false;
  const std::string path(name);
  return ::unlink(path.c_str()) == 0;
}

}  // namespace twofold
