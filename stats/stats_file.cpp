/*
 * Keeps the record of games in a file on the disk, with a lock file beside it for the programs
 * that share it. A read first tries without the lock and takes it when something is wrong. An
 * update holds it from the reading to the replacing, so that games another holder adds are not
 * lost in between. A file that is no record is renamed to a free name, while one that cannot be
 * read or has a newer format stays in place and the call fails.
 */
#include "stats/stats_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>
#include <variant>

#include "host/files/bounded_read.h"
#include "host/files/file_replace.h"

namespace twofold {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kRecordName = "stats.csv";
// Far more than a lifetime of games (about 300 bytes each): more is not a record.
constexpr size_t kLargestRecordBytes = 64 * 1024 * 1024;
constexpr int kMostKeptAside = 1000;

std::string Cause(int error) {
  return std::strerror(error);
}

}  // namespace

std::optional<fs::path> RecordDirectory(const char* xdgDataHome, const char* home) {
  // A relative or empty value counts as unset, and the next one is tried: "data" with the home
  // "/home/p" gives /home/p/.local/share/twofold.
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return fs::path(xdgDataHome) / "twofold";
  if (home != nullptr && home[0] == '/') return fs::path(home) / ".local" / "share" / "twofold";
  return std::nullopt;
}

// path_ is built from the member directory_, as the parameter has been moved from by then; this
// needs directory_ to be declared before path_ in the class.
StatsFile::StatsFile(fs::path directory, Report report, double lockWaitSeconds)
    : directory_(std::move(directory)),
      path_(directory_ / kRecordName),
      report_(std::move(report)),
      lockWaitSeconds_(lockWaitSeconds) {}

std::optional<std::vector<GameRecord>> StatsFile::Read() {
  // A good record can be read without the lock, since writing replaces the file rather than
  // changing it in place. A missing one is settled here too, so a summary before the first game
  // needs neither the lock nor the directory.
  BoundedRead read = ReadFileUpTo(path_, kLargestRecordBytes, LinkRule::Refuse);
  if (read.state == ReadState::Missing) return std::vector<GameRecord>{};
  if (read.state == ReadState::Read && !read.cut) {
    auto parsed = ParseRecordFile(read.bytes);
    if (auto* games = std::get_if<std::vector<GameRecord>>(&parsed)) return std::move(*games);
  }
  // Whatever is wrong with it is settled under the lock, where it can be kept aside.
  const std::optional<FileLock> lock = TakeLock();
  if (!lock) return std::nullopt;
  // Read again, as another program may have replaced the file or moved it aside before the lock
  // was had.
  return ReadUnderLock();
}

bool StatsFile::Update(const std::function<void(std::vector<GameRecord>&)>& change) {
  std::error_code made;
  // Comes before the lock, whose file lies in this directory. A directory that is already there is
  // no error.
  fs::create_directories(directory_, made);
  if (made) {
    report_("twofold: cannot make the directory of the record of games " + directory_.string() +
            ": " + made.message());
    return false;
  }
  const std::optional<FileLock> lock = TakeLock();
  if (!lock) return false;
  ClearLeftovers();
  std::optional<std::vector<GameRecord>> records = ReadUnderLock();
  if (!records) return false;
  change(*records);
  return Write(*records);
}

std::optional<FileLock> StatsFile::TakeLock() {
  const std::string path = (directory_ / ".stats.csv.lock").string();
  // Once a signal has ended a wait, later calls ask for a wait of 0 seconds, so that the program
  // is not held up a second time.
  FileLock lock = FileLock::Take(path, waitEndedBySignal_ ? 0 : lockWaitSeconds_);
  if (lock.held()) return lock;
  if (lock.state() == LockState::Interrupted) waitEndedBySignal_ = true;
  report_("twofold: cannot lock the record of games: " + LockProblem(lock, path));
  return std::nullopt;
}

// The caller must hold the lock: KeepAside renames whatever stands at the path, and without the
// lock that could be a good record another program has just written.
std::optional<std::vector<GameRecord>> StatsFile::ReadUnderLock() {
  BoundedRead read = ReadFileUpTo(path_, kLargestRecordBytes, LinkRule::Refuse);
  switch (read.state) {
    case ReadState::Missing:
      return std::vector<GameRecord>{};
    case ReadState::NotAPlainFile:
      if (!KeepAside("it is not a plain file")) return std::nullopt;
      return std::vector<GameRecord>{};
    // A failed read tells nothing of the contents, so the file is not moved aside, and the empty
    // result keeps Update from writing over it.
    case ReadState::Failed:
      report_("twofold: cannot read the record of games " + path_.string() + ": " +
              Cause(read.error));
      return std::nullopt;
    case ReadState::Read:
      break;
  }
  // Checked before parsing, since bytes cut off just at a line's end could pass for a whole
  // record, and the next write would then drop the rest.
  if (read.cut) {
    if (!KeepAside("it is far too large")) return std::nullopt;
    return std::vector<GameRecord>{};
  }
  auto parsed = ParseRecordFile(read.bytes);
  if (const auto* problem = std::get_if<RecordProblem>(&parsed)) {
    // Must come before KeepAside, which would move a newer program's good record out of its place.
    if (problem->newerFormat) {
      report_("twofold: " + path_.string() + " is the record of a newer twofold (" +
              problem->message + "): it is left as it is, and no game is recorded");
      return std::nullopt;
    }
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
    // A name is free only when lstat fails with ENOENT. After another error something may still be
    // there, and rename would replace it. lstat does not follow links, so a link to nothing counts
    // as taken too.
    if (::lstat(aside.c_str(), &info) == 0 || errno != ENOENT) continue;
    // A failed rename ends the search, and the record stays where it was; the false result keeps a
    // new one from being written over it.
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

// Only the holder of the lock writes the record, so under it every temporary of the
// record is a leftover of a write cut short: it goes, whatever it is (a directory only
// when it is empty: one with something in it is the player's, and in no one's way).
void StatsFile::ClearLeftovers() {
  for (const std::string& leftover : TemporaryFilesOf(directory_, kRecordName)) {
    const fs::path path = directory_ / leftover;
    struct stat info {};
    // lstat looks at a link itself, so a link to a directory goes to unlink, which removes the
    // link and leaves its target alone. A name that is gone by now is passed over.
    if (::lstat(path.c_str(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      ::rmdir(path.c_str());
    } else {
      ::unlink(path.c_str());
    }
  }
}

bool StatsFile::Write(const std::vector<GameRecord>& records) {
  const ReplaceOutcome outcome =
      ReplaceFileAt(directory_, kRecordName, RecordFileText(records), Durability::Synced);
  if (outcome.error == 0) return true;
  // atTemporary tells at which file the error arose, so that the message names the temporary or
  // the record itself accordingly.
  report_("twofold: cannot write the record of games " +
          (outcome.atTemporary ? outcome.temporaryPath : path_.string()) + ": " +
          Cause(outcome.error));
  return false;
}

}  // namespace twofold
