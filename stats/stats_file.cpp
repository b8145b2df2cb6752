/*
 * Keeps the record in one file that is read and replaced as a whole. Read and Update both take the
 * lock and then load the games through ReadUnderLock; Update passes them to the change and has
 * Write put all of them back. A file that cannot be read ends an update with nothing written,
 * while one that is no record is moved aside and the games start from an empty list. A plain Read
 * may therefore rename the file too.
 */
#include "stats/stats_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>
#include <variant>

namespace twofold {

namespace {

namespace fs = std::filesystem;

// Far more than a lifetime of games (about 300 bytes each): more is not a record.
constexpr off_t kLargestRecordBytes = 64 * 1024 * 1024;
constexpr int kMostKeptAside = 1000;

std::string Cause(int error) {
  return std::strerror(error);
}

// Holds the record's lock while it lives; without one (a directory that refuses it)
// the record is still read and written.
class RecordLock {
 public:
  explicit RecordLock(const fs::path& directory) {
    // The lock has a file of its own because stats.csv is replaced by a rename: a lock on the old
    // file would not hold back a program that opens the new one.
    const fs::path lock = directory / ".stats.csv.lock";
    // O_CLOEXEC keeps the descriptor out of programs started meanwhile, which would otherwise go
    // on holding the lock.
    descriptor_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor_ >= 0) {
      // Waits until another holder lets go, and starts again only when a signal interrupts the
      // wait.
      while (::flock(descriptor_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  RecordLock(const RecordLock&) = delete;
  RecordLock& operator=(const RecordLock&) = delete;
  ~RecordLock() {
    // Closing the descriptor releases the lock; the lock file itself stays.
    if (descriptor_ >= 0) ::close(descriptor_);
  }

 private:
  int descriptor_ = -1;
};

class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  // A copy would close the same descriptor twice.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  int get() const { return descriptor_; }

 private:
  int descriptor_ = -1;
};

enum class ReadStatus { Read, Missing, NotAFile, TooLarge, Failed };

struct ReadResult {
  // Starts as Failed, so that the error paths in ReadWhole need to set only the error.
  ReadStatus status = ReadStatus::Failed;
  std::string text;
  int error = 0;
};

ReadResult ReadWhole(const fs::path& path) {
  ReadResult result;
  // O_NONBLOCK keeps the open from waiting for a writer when a named pipe stands here. With
  // O_NOFOLLOW a symbolic link fails with ELOOP, which counts as not a file.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) {
    result.error = errno;
    result.status = errno == ENOENT  ? ReadStatus::Missing
                    : errno == ELOOP ? ReadStatus::NotAFile
                                     : ReadStatus::Failed;
    return result;
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) {
    result.error = errno;
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.status = ReadStatus::NotAFile;
    return result;
  }
  if (info.st_size > kLargestRecordBytes) {
    result.status = ReadStatus::TooLarge;
    return result;
  }
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result.error = errno;
      return result;
    }
    if (got == 0) break;
    result.text.append(buffer, static_cast<size_t>(got));
    // The file may grow after fstat gave its size, so the limit is tested again on what was really
    // read.
    if (result.text.size() > static_cast<size_t>(kLargestRecordBytes)) {
      result.status = ReadStatus::TooLarge;
      return result;
    }
  }
  result.status = ReadStatus::Read;
  return result;
}

bool WriteAll(int descriptor, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = ::write(descriptor, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    // A write may take only part of the text; the next one goes on from there.
    done += static_cast<size_t>(wrote);
  }
  return true;
}

// Makes the rename itself last through a crash, since the new name is stored in the directory. A
// failure is passed over: the file is already in place.
void SyncDirectory(const fs::path& directory) {
  const Descriptor folder(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0) ::fsync(folder.get());
}

}  // namespace

std::optional<fs::path> RecordDirectory(const char* xdgDataHome, const char* home) {
  // An empty value has no leading slash, so it is passed over like a relative path.
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return fs::path(xdgDataHome) / "twofold";
  if (home != nullptr && home[0] == '/') return fs::path(home) / ".local" / "share" / "twofold";
  return std::nullopt;
}

StatsFile::StatsFile(fs::path directory, Report report)
    : directory_(std::move(directory)),
      path_(directory_ / "stats.csv"),
      report_(std::move(report)) {}

std::vector<GameRecord> StatsFile::Read() {
  // Makes no directory: where it is missing the lock cannot be opened, the file counts as missing,
  // and the result is no games.
  const RecordLock lock(directory_);
  return ReadUnderLock().value_or(std::vector<GameRecord>{});
}

void StatsFile::Update(const std::function<void(std::vector<GameRecord>&)>& change) {
  std::error_code ignored;
  // Comes before the lock, whose file stands in this directory. A failure here shows up later,
  // when Write reports it.
  fs::create_directories(directory_, ignored);
  const RecordLock lock(directory_);
  std::optional<std::vector<GameRecord>> records = ReadUnderLock();
  // Writing now would replace games that could not be read with an empty record.
  if (!records) return;
  change(*records);
  Write(*records);
}

std::optional<std::vector<GameRecord>> StatsFile::ReadUnderLock() {
  ReadResult read = ReadWhole(path_);
  switch (read.status) {
    case ReadStatus::Missing:
      return std::vector<GameRecord>{};
    case ReadStatus::NotAFile:
      // An empty list may be returned only after the file has been moved away, because Update
      // writes over whatever stands at path_.
      if (!KeepAside("it is not a plain file")) return std::nullopt;
      return std::vector<GameRecord>{};
    case ReadStatus::TooLarge:
      if (!KeepAside("it is far too large")) return std::nullopt;
      return std::vector<GameRecord>{};
    case ReadStatus::Failed:
      report_("twofold: cannot read the record of games " + path_.string() + ": " +
              Cause(read.error));
      return std::nullopt;
    case ReadStatus::Read:
      break;
  }
  auto parsed = ParseRecordFile(read.text);
  if (const auto* problem = std::get_if<RecordProblem>(&parsed)) {
    if (!KeepAside("line " + std::to_string(problem->lineNumber) + ": " + problem->message)) {
      return std::nullopt;
    }
    return std::vector<GameRecord>{};
  }
  return std::get<std::vector<GameRecord>>(std::move(parsed));
}

bool StatsFile::KeepAside(const std::string& why) {
  const std::string shown = path_.string();
  for (int number = 1; number <= kMostKeptAside; ++number) {
    fs::path aside = path_;
    aside += number == 1 ? std::string(".bad") : ".bad." + std::to_string(number);
    struct stat info {};
    // rename would silently replace an existing file, so only a name that is surely free is used.
    // lstat does not follow links, so a link that leads nowhere counts as taken too.
    if (::lstat(aside.c_str(), &info) == 0 || errno != ENOENT) continue;
    if (::rename(path_.c_str(), aside.c_str()) != 0) {
      report_("twofold: " + shown + " is not a record of games (" + why +
              ") and cannot be kept aside: " + Cause(errno) + "; no game is recorded");
      return false;
    }
    report_("twofold: " + shown + " is not a record of games (" + why + "); kept aside as " +
            aside.string() + ", a new record starts");
    return true;
  }
  report_("twofold: " + shown + " is not a record of games (" + why +
          ") and every name to keep it aside is taken; no game is recorded");
  return false;
}

void StatsFile::Write(const std::vector<GameRecord>& records) {
  // In the same directory as the record, because a rename replaces a file in one step only within
  // one file system.
  const fs::path temporary = directory_ / ".stats.csv.tmp";
  const std::string text = RecordFileText(records);
  // Only the holder of the lock writes here: one left by a crash is simply made anew,
  // never followed if something else stands in its place.
  ::unlink(temporary.c_str());
  // A write that returns 0 sets no errno; cleared here, it stays 0 in that case and EIO is
  // reported instead of some older error.
  errno = 0;
  int error = 0;
  {
    const Descriptor file(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    // Synced before the rename, so that after a crash stats.csv does not name a file whose
    // contents never reached the disk.
    if (file.get() < 0 || !WriteAll(file.get(), text) || ::fsync(file.get()) != 0) {
      error = errno != 0 ? errno : EIO;
    }
  }
  // Until this succeeds the old record stands untouched, so a failure above loses only the new
  // change.
  if (error == 0 && ::rename(temporary.c_str(), path_.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    report_("twofold: cannot write the record of games " + path_.string() + ": " + Cause(error));
    return;
  }
  SyncDirectory(directory_);
}

}  // namespace twofold
