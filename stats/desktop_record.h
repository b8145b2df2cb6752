// The record of games as the desktop game keeps it: stats.csv in the player's data home
// ($XDG_DATA_HOME/twofold), each problem one line on standard error, the game going on
// whatever befalls the record.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/game_observer.h"
#include "stats/game_recorder.h"
#include "stats/solver_judge.h"
#include "stats/stats_file.h"
#include "stats/system_clock.h"

namespace twofold {

class DesktopRecord {
 public:
  // The data home from XDG_DATA_HOME and HOME as the environment gives them (either
  // may be null); without one nothing is recorded, which is said once.
  DesktopRecord(const char* xdgDataHome, const char* home, std::ostream& problems);
  DesktopRecord(const DesktopRecord&) = delete;
  DesktopRecord& operator=(const DesktopRecord&) = delete;

  // The program's listener; null when nothing is recorded.
  GameObserver* observer();
  // Once the program has ended: the game in play is kept open, where it stood.
  void ProgramEnded(const TableState& table);

 private:
  SystemStatsClock clock_;
  std::optional<StatsFile> file_;
  std::optional<GameRecorder> recorder_;
};

// `twofold --stats`: the summary on `out`, after the table of first deals (when there
// is one) and twofold-solve (when one was found, within bounds of time and memory) have
// judged the deals not judged yet. Problems and the deals being asked about go to
// `problems`; a table that cannot be used is said there, once. Returns the exit status.
int PrintStats(const char* xdgDataHome, const char* home,
               const std::optional<std::filesystem::path>& solver, std::ostream& out,
               std::ostream& problems,
               const std::optional<std::filesystem::path>& firstDealTable = std::nullopt);

}  // namespace twofold
