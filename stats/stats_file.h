// The record of games on the disk: stats.csv in the record's directory, read whole
// without a lock (it is only ever replaced in one piece), changed under a lock of its
// own (.stats.csv.lock), so that two games ending at once both keep their line. The
// lock is waited for a bounded time: a holder that never lets go costs the change, not
// the game; a signal that comes meanwhile ends the wait, and the later ones of this
// process try without waiting. A file there that is not a record of games is never
// written over: it is kept aside as stats.csv.bad (stats.csv.bad.2 and so on when that
// name is taken), with one line to the report, and a new record starts; a record of a
// newer version is left as it is.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/files/file_lock.h"
#include "stats/record_store.h"

namespace twofold {

// $XDG_DATA_HOME/twofold, or ~/.local/share/twofold when XDG_DATA_HOME is not an
// absolute path; nothing when neither it nor HOME is one. Either may be null.
std::optional<std::filesystem::path> RecordDirectory(const char* xdgDataHome, const char* home);

// Far longer than any change of the record takes (a read and a synced write), short
// enough that a game held up by a stuck holder plays on soon.
inline constexpr double kRecordLockWaitSeconds = 2.0;

class StatsFile final : public RecordStore {
 public:
  using Report = std::function<void(const std::string& line)>;

  // The directory is made, when it is missing, as the first game is recorded.
  StatsFile(std::filesystem::path directory, Report report,
            double lockWaitSeconds = kRecordLockWaitSeconds);

  std::optional<std::vector<GameRecord>> Read() override;
  bool Update(const std::function<void(std::vector<GameRecord>&)>& change) override;

  const std::filesystem::path& path() const { return path_; }

 private:
  // The record's lock, or nothing when it cannot be had (already reported).
  std::optional<FileLock> TakeLock();
  // The games, or nothing when the file could not be read (already reported); under
  // the lock, what is not a record is kept aside.
  std::optional<std::vector<GameRecord>> ReadUnderLock();
  bool KeepAside(const std::string& why);
  void ClearLeftovers();
  bool Write(const std::vector<GameRecord>& records);

  std::filesystem::path directory_;
  std::filesystem::path path_;
  Report report_;
  double lockWaitSeconds_ = kRecordLockWaitSeconds;
  bool waitEndedBySignal_ = false;
};

}  // namespace twofold
