// The record of games on the disk: stats.csv in the record's directory, replaced in one
// piece (a temporary file, synced, then renamed) under a lock of its own, so that two
// games ending at once both keep their line. A file there that is not a record of games
// is never written over: it is kept aside as stats.csv.bad (stats.csv.bad.2 and so on
// when that name is taken), with one line to the report, and a new record starts.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "stats/record_store.h"

namespace twofold {

// $XDG_DATA_HOME/twofold, or ~/.local/share/twofold when XDG_DATA_HOME is not an
// absolute path; nothing when neither it nor HOME is one. Either may be null.
std::optional<std::filesystem::path> RecordDirectory(const char* xdgDataHome, const char* home);

class StatsFile final : public RecordStore {
 public:
  using Report = std::function<void(const std::string& line)>;

  // The directory is made, when it is missing, as the first game is recorded.
  StatsFile(std::filesystem::path directory, Report report);

  std::vector<GameRecord> Read() override;
  void Update(const std::function<void(std::vector<GameRecord>&)>& change) override;

  const std::filesystem::path& path() const { return path_; }

 private:
  // The games, or nothing when the file could not be read (already reported).
  std::optional<std::vector<GameRecord>> ReadUnderLock();
  bool KeepAside(const std::string& why);
  void Write(const std::vector<GameRecord>& records);

  std::filesystem::path directory_;
  std::filesystem::path path_;
  Report report_;
};

}  // namespace twofold
