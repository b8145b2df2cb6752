/*
 * Keeps a study's table on disk in step with the rows a run hands over. disk_ mirrors the file and
 * wanted_ is the table as it should become; while dirty_ is false a new row is appended, and once
 * it is true rows gather in wanted_ until Replace writes them all. Callers use Start, then Row by
 * rising index, then Finish. The destructor just closes the descriptor, so rows still waiting are
 * lost without Finish.
 */
#include "tools/solve/table_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace twofold::solve {

namespace {

// Writes all of text, or says why not.
bool WriteAll(int fd, const std::string& text, int& error) {
  size_t done = 0;
  // write may take just part of the text, so the loop goes on from what has been taken so far.
  while (done < text.size()) {
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      // A write that returns 0 sets no errno, so it is reported as a full disk instead of with a
      // stale error.
      error = wrote < 0 ? errno : ENOSPC;
      return false;
    }
    done += static_cast<size_t>(wrote);
  }
  return true;
}

std::string RowName(const StudyRow& row, size_t index) {
  return "the row of seed " + std::to_string(row.seed) + " (line " + std::to_string(index + 2) +
         ")";
}

}  // namespace

TableWriter::TableWriter(std::string path, std::optional<std::vector<StudyRow>> onDisk,
                         bool replaceAtOnce)
    : path_(std::move(path)), replaceAtOnce_(replaceAtOnce) {
  if (onDisk) {
    disk_ = std::move(*onDisk);
    wanted_ = disk_;
    ours_ = true;
  } else {
    // Dirty from the start, so no row is appended to a file that does not hold this table.
    dirty_ = true;
  }
}

TableWriter::~TableWriter() {
  if (appendFd_ >= 0) ::close(appendFd_);
}

std::string TableWriter::Start() {
  if (replaceAtOnce_) return Replace("its header");
  return {};
}

std::string TableWriter::Row(size_t index, const StudyRow& row) {
  if (index < wanted_.size()) {
    wanted_[index] = row;
  } else {
    wanted_.push_back(row);
  }
  if (!dirty_) {
    if (index >= disk_.size()) return Append(row);
    // Compared as text, as that is what the file holds: a difference the line does not show needs
    // no new file.
    if (CsvLine(disk_[index]) == CsvLine(row)) return {};
    dirty_ = true;
  }
  // The first replacement is made at once. After that, a row changed 3 s after the last one waits
  // in wanted_, and the first call at 10 s or later writes it along with the rest.
  const bool due =
      !replacedOnce_ || std::chrono::steady_clock::now() - lastReplace_ >= kReplaceEvery;
  return due ? Replace(RowName(row, index)) : std::string();
}

std::string TableWriter::Finish(bool runSucceeded) {
  std::string failure;
  // ours_ is false until the file holds this table, so a failed run that never replaced it leaves
  // the old file alone.
  if (dirty_ && (ours_ || runSucceeded)) failure = Replace("the table's last rows");
  if (appendFd_ >= 0) {
    if (::fsync(appendFd_) != 0 && failure.empty()) {
      failure = "cannot write " + path_ + ": " + std::strerror(errno);
    }
    ::close(appendFd_);
    appendFd_ = -1;
  }
  return failure;
}

std::string TableWriter::Append(const StudyRow& row) {
  const size_t index = disk_.size();
  if (appendFd_ < 0) {
    // Without O_CREAT, a file that has vanished is an error rather than a new table with no
    // header.
    appendFd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
    if (appendFd_ < 0) {
      return "cannot write " + RowName(row, index) + " to " + path_ + ": " + std::strerror(errno);
    }
  }
  struct stat before {};
  ::fstat(appendFd_, &before);
  int error = 0;
  if (!WriteAll(appendFd_, CsvLine(row), error)) {
    // What part of the line went in comes out again, so the file ends in a whole row.
    const bool cutBack = ::ftruncate(appendFd_, before.st_size) == 0;
    return std::string(cutBack ? "" : "(and what went in could not be taken out) ") +
           "cannot write " + RowName(row, index) + " to " + path_ + ": " + std::strerror(error);
  }
  // Reached after a full write, so disk_ does not count a row that failed.
  disk_.push_back(row);
  return {};
}

std::string TableWriter::Replace(const std::string& forRow) {
  const std::string beside = path_ + ".new";
  // The error comes in as a value because unlink may change errno before the message is made.
  const auto failed = [&](int error) {
    ::unlink(beside.c_str());
    return "cannot write " + path_ + " (by way of " + beside + ") at " + forRow + ": " +
           std::strerror(error);
  };
  const int fd =
      ::open(beside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return failed(errno);
  std::string text = CsvHeader();
  int error = 0;
  bool whole = true;
  for (const StudyRow& row : wanted_) {
    text += CsvLine(row);
    if (text.size() >= (1u << 20)) {
      // After a first failure no more is written, and error keeps that failure's reason.
      whole = whole && WriteAll(fd, text, error);
      text.clear();
    }
  }
  whole = whole && WriteAll(fd, text, error);
  // Synced before the rename, so that after a crash the table's name does not lead to a file whose
  // contents never reached the disk.
  if (whole && ::fsync(fd) != 0) {
    error = errno;
    whole = false;
  }
  if (::close(fd) != 0 && whole) {
    error = errno;
    whole = false;
  }
  if (!whole) return failed(error);
  if (::rename(beside.c_str(), path_.c_str()) != 0) return failed(errno);
  const std::string directory = std::filesystem::path(path_).parent_path().string();
  // Syncing the directory makes the rename itself last. The table is already in place, so a
  // failure here is not reported.
  const int directoryFd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_CLOEXEC);
  if (directoryFd >= 0) {
    ::fsync(directoryFd);
    ::close(directoryFd);
  }
  // This descriptor still points at the file that was just replaced. The next Append must open the
  // new one, or its row would go into the old.
  if (appendFd_ >= 0) {
    ::close(appendFd_);
    appendFd_ = -1;
  }
  disk_ = wanted_;
  dirty_ = false;
  replacedOnce_ = true;
  ours_ = true;
  lastReplace_ = std::chrono::steady_clock::now();
  return {};
}

}  // namespace twofold::solve
